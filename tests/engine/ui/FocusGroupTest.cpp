// The keys' focus over a menu: where each arrow leads, what it skips, where it
// starts, and what the focused control does with Return and left / right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/Presentation.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "support/CaseName.h"
#include "support/UiScene.h"

using engine::Button;
using engine::FocusGroup;
using engine::PlatformEvent;
using engine::PlatformEvents;
using engine::Vector2;
using testing_support::MakeCanvas;
using testing_support::MakeRect;

namespace {

// A menu of three rows: Continue and Retry side by side at the top, Settings
// in the middle, Quit at the bottom.
class FocusGroupTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    testing_support::ScopedScreen screen{1080, 1920};
    FocusGroup* group = nullptr;
    engine::GameObject* menu = nullptr;
    std::vector<std::string> clicks;

    void SetUp() override {
        rt.CreateEmptyScene("T");
        engine::InstallPresentation(rt);
        // The menu is stretched over the whole canvas, so offsets from its middle are offsets from
        // the screen centre.
        menu = &MakeRect(rt, MakeCanvas(rt), "Menu", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                    ->gameObject();
        // Centres are in screen pixels with y pointing up, so 1400 is the top row. The order of
        // creation matters as well: Continue comes first in the hierarchy and is therefore where
        // the focus starts.
        MakeButton("Continue", {340, 1400});
        MakeButton("Retry", {740, 1400});
        MakeButton("Settings", {540, 960});
        MakeButton("Quit", {540, 500});
        group = menu->AddComponent<FocusGroup>();
    }
    Button* MakeButton(const std::string& name, Vector2 centre, Vector2 size = {300, 120}) {
        // The centre is turned into an offset from the middle of the screen, so {340, 1400}
        // becomes {-200, 440}.
        auto* rect = MakeRect(rt, menu, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                              centre - Vector2{540, 960}, size);
        rect->gameObject().AddComponent<engine::Image>();
        auto* button = rect->gameObject().AddComponent<Button>();
        button->OnClick.AddListener(nullptr, [this, name] { clicks.push_back(name); });
        return button;
    }
    // The name must belong to an object in the active scene that has a button, since the result is
    // used without a check.
    Button* Find(const std::string& name) {
        return rt.activeScene().Find(name)->GetComponent<Button>();
    }
    // A group without a focus reads as "none", which lets the tests compare plain lists of names.
    std::string Focused() {
        return group->focused() ? group->focused()->gameObject().name() : "none";
    }
    // Taps each key in its own frame and names where the focus rests after each.
    std::vector<std::string> Tap(std::vector<std::string> keys) {
        std::vector<std::string> seen;
        for (const std::string& key : keys) {
            // Down and up share one frame, so each tap is a whole press and the focus is read once
            // it has been handled.
            PlatformEvents::Push({PlatformEvent::Kind::KeyDown, {}, 0, key});
            PlatformEvents::Push({PlatformEvent::Kind::KeyUp, {}, 0, key});
            rt.Frame(1 / 60.f);
            seen.push_back(Focused());
        }
        return seen;
    }
};

// Keys and focus run in parallel: the nth name is where the focus must rest after the nth key.
struct MoveCase {
    const char* name;
    std::vector<std::string> keys;
    std::vector<std::string> focus;
};

class FocusMoves : public FocusGroupTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(FocusMoves, ArrowsAndTheDPadGoToTheNearestControlThatWay) {
    // The focus is placed during a frame, so one has to pass before it can be read.
    rt.Frame(1 / 60.f);
    EXPECT_EQ(Focused(), "Continue") << "the first in hierarchy order without a named default";
    EXPECT_EQ(Tap(GetParam().keys), GetParam().focus);
}

// A key with nothing that way leaves the focus alone, as the third Down on Quit does. Going up
// from Settings, Continue and Retry are equally far, 200 aside and 440 up, and the earlier one in
// the hierarchy wins. The pad case shows that no path is remembered: it came down from Retry and
// still goes up to Continue.
INSTANTIATE_TEST_SUITE_P(Keys, FocusMoves,
                         testing::Values(MoveCase{"DownThroughTheRows",
                                                  {"DownArrow", "DownArrow", "DownArrow"},
                                                  {"Settings", "Quit", "Quit"}},
                                         MoveCase{"AcrossTheTopRowAndBack",
                                                  {"RightArrow", "RightArrow", "LeftArrow"},
                                                  {"Retry", "Retry", "Continue"}},
                                         MoveCase{"UpFromTheBottom",
                                                  {"DownArrow", "DownArrow", "UpArrow", "UpArrow"},
                                                  {"Settings", "Quit", "Settings", "Continue"}},
                                         MoveCase{"DPad",
                                                  {"GamepadRight", "GamepadDown", "GamepadUp"},
                                                  {"Retry", "Settings", "Continue"}}),
                         testing_support::CaseName{});

TEST_F(FocusGroupTest, StartsOnTheNamedDefaultAndShowsWhereItRests) {
    group->SetFirstSelected(Find("Retry"));
    rt.Frame(1 / 60.f);
    EXPECT_EQ(Focused(), "Retry");
    // The button's own flag is checked beside the group's answer, because the two could disagree.
    EXPECT_TRUE(Find("Retry")->focused());
    Tap({"DownArrow"});
    EXPECT_FALSE(Find("Retry")->focused()) << "only one control shows the focus";
    EXPECT_TRUE(Find("Settings")->focused());
}

// The settings panel's foot: a wide Return over two small entries side by
// side, each too far aside of Return's centre to lie within 45 degrees of it.
TEST_F(FocusGroupTest, AWideButtonLeadsDownToTheSmallOnesBeneathItAndEachBackUp) {
    // Quit lies between Settings and the new row and would overlap Return, so it is hidden; Up
    // from Return then leads straight to Settings.
    Find("Quit")->gameObject().SetActive(false);
    // Return spans x 260 to 820, Help 170 to 530 and About 550 to 910, so both small ones lie
    // partly beneath it. Their centres are 190 aside but just 142 down, which is steeper than 45
    // degrees away from straight down.
    MakeButton("Return", {540, 400}, {560, 120});
    MakeButton("Help", {350, 258}, {360, 68});
    MakeButton("About", {730, 258}, {360, 68});
    group->SetFirstSelected(Find("Return"));
    rt.Frame(1 / 60.f);
    // Help and About are equally far from Return, so the second Down goes to Help although the
    // focus came up from About. Left on Help finds nothing and stays.
    EXPECT_EQ(Tap({"DownArrow", "RightArrow", "UpArrow", "DownArrow", "LeftArrow", "UpArrow"}),
              (std::vector<std::string>{"Help", "About", "Return", "Help", "Help", "Return"}));
    EXPECT_EQ(Tap({"UpArrow"}), (std::vector<std::string>{"Settings"}));
}

TEST_F(FocusGroupTest, NeverLandsOnAControlThatTakesNoPress) {
    Find("Settings")->SetInteractable(false);
    Find("Continue")->SetInteractable(false);
    group->SetFirstSelected(Find("Continue"));
    rt.Frame(1 / 60.f);
    EXPECT_EQ(Focused(), "Retry") << "the default takes no press, so the next usable one";
    // Down from Retry passes over Settings to Quit, Up comes back, and Left stays put because
    // Continue is the sole control that way and takes no press.
    EXPECT_EQ(Tap({"DownArrow", "UpArrow", "LeftArrow"}),
              (std::vector<std::string>{"Quit", "Retry", "Retry"}));
    // With Retry hidden too, Quit is the last usable control. The focus moves on in the next
    // frame, without a key.
    Find("Retry")->gameObject().SetActive(false);
    rt.Frame(1 / 60.f);
    EXPECT_EQ(Focused(), "Quit") << "a hidden control hands the focus on";
}

TEST_F(FocusGroupTest, ReturnAndTheSouthButtonPressTheFocusedButton) {
    // No frame has run before the first key, yet Right lands on Retry. The starting focus must
    // therefore be placed before that frame's key is handled.
    Tap({"RightArrow", "Return", "DownArrow", "GamepadSouth"});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Retry", "Settings"}));
    Find("Settings")->SetInteractable(false);
    // Called directly with no frame in between, so the focus has had no chance to move off
    // Settings. Submit itself has to refuse the press.
    group->Submit();
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(FocusGroupTest, AMenuThatIsNotRestingIgnoresTheKeysAndShowsNoFocus) {
    rt.Frame(1 / 60.f);
    group->SetNavigable(false);
    // The look goes as soon as the switch is set, with no frame needed.
    EXPECT_FALSE(Find("Continue")->focused());
    EXPECT_EQ(Tap({"DownArrow", "Return"}), (std::vector<std::string>{"none", "none"}));
    EXPECT_TRUE(clicks.empty());
    group->SetNavigable(true);
    // Settings is one step below Continue. Had the Down pressed while the menu was not navigable
    // been counted, this one would reach Quit.
    EXPECT_EQ(Tap({"DownArrow"}), (std::vector<std::string>{"Settings"}));
}

TEST_F(FocusGroupTest, TheMenuShownLastHasTheKeys) {
    auto* dialog =
        &MakeRect(rt, menu, "Dialog", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject();
    auto* yes =
        MakeRect(rt, dialog, "Yes", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 120});
    yes->gameObject().AddComponent<engine::Image>();
    yes->gameObject().AddComponent<Button>()->OnClick.AddListener(
        nullptr, [this] { clicks.push_back("Yes"); });
    // The dialog is a child of the menu and both groups stay active, so what decides is which was
    // shown last.
    dialog->AddComponent<FocusGroup>();
    Tap({"Return"});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Yes"})) << "the dialog, not the menu under it";
    EXPECT_FALSE(Find("Continue")->focused());
    dialog->SetActive(false);
    Tap({"Return"});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Yes", "Continue"})) << "back to the menu";
}

// Help or About opened from Settings and closed again: the settings panel's
// focus is where the player left it, while a menu closed and opened afresh
// starts on its default.
TEST_F(FocusGroupTest, TheFocusComesBackWhereItWasWhenTheMenuOverItCloses) {
    auto* dialog =
        &MakeRect(rt, MakeCanvas(rt), "Dialog", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
             ->gameObject();
    auto* yes =
        MakeRect(rt, dialog, "Yes", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 120});
    yes->gameObject().AddComponent<engine::Image>();
    yes->gameObject().AddComponent<Button>();
    dialog->AddComponent<FocusGroup>();
    // Hidden before the first frame, so the menu has the keys to begin with.
    dialog->SetActive(false);
    EXPECT_EQ(Tap({"DownArrow", "DownArrow"}), (std::vector<std::string>{"Settings", "Quit"}));
    dialog->SetActive(true);
    // The name is read from the menu's group, which reports no focus while the dialog is up.
    EXPECT_EQ(Tap({"UpArrow"}), (std::vector<std::string>{"none"})) << "the dialog has the keys";
    dialog->SetActive(false);
    // Up from Quit gives Settings. Had the focus started afresh on Continue, Up would have left it
    // there.
    EXPECT_EQ(Tap({"UpArrow"}), (std::vector<std::string>{"Settings"})) << "on from Quit";
    // Closing and opening the menu itself drops the remembered place, even with no frame between
    // the two calls.
    menu->SetActive(false);
    menu->SetActive(true);
    rt.Frame(1 / 60.f);
    EXPECT_EQ(Focused(), "Continue");
}

TEST_F(FocusGroupTest, SidewaysPastTheLastControlTurnsThePage) {
    std::vector<std::string> edges;
    group->LeftEdge.AddListener(nullptr, [&] { edges.push_back("left"); });
    group->RightEdge.AddListener(nullptr, [&] { edges.push_back("right"); });
    // Left on Continue finds nothing and reports the left edge. The first Right moves to Retry and
    // reports nothing, the second reports the right edge. Up has nowhere to go either, but has no
    // edge event.
    Tap({"LeftArrow", "RightArrow", "RightArrow", "UpArrow"});
    EXPECT_EQ(edges, (std::vector<std::string>{"left", "right"}));
}

TEST_F(FocusGroupTest, AFocusedSliderTakesLeftAndRightInTenths) {
    // An offset of -700 puts the centre at y 260, below Quit at 500, so a third Down reaches the
    // slider.
    auto* rect = MakeRect(rt, menu, "Volume", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -700},
                          {800, 60});
    rect->gameObject().AddComponent<engine::Image>();
    auto* slider = rect->gameObject().AddComponent<engine::Slider>();
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);
    slider->SetValue(50);
    // Both Rights change the value by a tenth of 100, from 50 to 70, and the focus stays on the
    // slider.
    EXPECT_EQ(Tap({"DownArrow", "DownArrow", "DownArrow", "RightArrow", "RightArrow"}).back(),
              "Volume");
    EXPECT_EQ(slider->value(), 70);
    // Left takes the value back to 60, while Up is not the slider's and moves the focus to Quit.
    Tap({"LeftArrow", "UpArrow"});
    EXPECT_EQ(slider->value(), 60);
    EXPECT_EQ(Focused(), "Quit");
}

}  // namespace

namespace {

// Where the focus rests is kept all along, but its look shows only once the
// player is on the keys: a pointer player sees every button plain, and moving
// the pointer again hides the look.
TEST_F(FocusGroupTest, TheFocusShowsOnlyWhileThePlayerIsOnTheKeys) {
    // The switch is static and may still be on from the keys of an earlier test.
    engine::Selectable::ShowFocus(false);
    const engine::Color plain = engine::Color::white();
    auto tintOf = [&](const char* name) {
        return rt.activeScene().Find(name)->GetComponent<engine::Image>()->tint();
    };
    // With two frames, a look that arrived one frame late would still be caught.
    rt.Frame(1 / 60.f);
    rt.Frame(1 / 60.f);
    EXPECT_EQ(tintOf("Continue"), plain) << "no key yet";

    EXPECT_EQ(Tap({"DownArrow"}), std::vector<std::string>{"Settings"});
    rt.Frame(1 / 60.f);
    EXPECT_NE(tintOf("Settings"), plain) << "the keys show where the focus is";
    EXPECT_EQ(tintOf("Continue"), plain);

    // A move without any press is enough to count as a return to the pointer.
    PlatformEvents::Push({PlatformEvent::Kind::PointerMove, {100, 100}, 0, ""});
    rt.Frame(1 / 60.f);
    rt.Frame(1 / 60.f);
    EXPECT_EQ(Focused(), "Settings") << "the focus stays for the next key";
    EXPECT_EQ(tintOf("Settings"), plain) << "the pointer moved: the look goes";
}

}  // namespace
