/*
 * Drives a chain of three menu pages through page changes and the back key, in a small scene
 * written as JSON into a temporary content folder. The fixture writes the animators and the scene,
 * loads it, and keeps the controller of the middle page, the one shown at the start. Tests usually
 * bring that page's level menu to rest first, then press a button or push a key and run frames,
 * reading the outcome from active flags, animator states and the log. Frames have a fixed length,
 * so delays can be checked by counting them.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/input/PlatformEvents.h"
#include "game/ui/common/MenuAnimatorNames.h"
#include "game/ui/common/UIBaseMenuController.h"
#include "support/CaseName.h"
#include "support/NamedObjects.h"
#include "support/ScopedPrefs.h"
#include "support/TestContent.h"

using engine::Animator;
using engine::GameObject;
using Quillon::Dunmere::MenuAnimatorNames;
using Quillon::Dunmere::UIBaseMenuController;

namespace {

// At this step 12 frames make 0.2 seconds and 30 make 0.5, which is how the page change test turns
// frame numbers into times.
constexpr float kDt = 1.0f / 60.0f;

// A level menu that comes in from either side, rests in the standby state the
// back key looks for, and leaves to either side.
constexpr const char* kLevelMenu = R"({
  "parameters": [{"name": "LeftEnd", "type": "Trigger"}, {"name": "RightEnd", "type": "Trigger"},
                 {"name": "LeftStart", "type": "Trigger"}, {"name": "RightStart", "type": "Trigger"},
                 {"name": "DefaultStart", "type": "Trigger"}],
  "clips": {"In": {"length": 0.105}, "Out": {"length": 0.3}},
  "layers": [{"states": [
    {"name": "Waiting", "transitions": [
      {"to": "InFromLeft", "conditions": [{"parameter": "LeftStart"}]},
      {"to": "InFromRight", "conditions": [{"parameter": "RightStart"}]},
      {"to": "InFromRight", "conditions": [{"parameter": "DefaultStart"}]}]},
    {"name": "InFromLeft", "clip": "In", "transitions": [{"to": "MainMenu_LevelMenu_Standby", "hasExitTime": true}]},
    {"name": "InFromRight", "clip": "In", "transitions": [{"to": "MainMenu_LevelMenu_Standby", "hasExitTime": true}]},
    {"name": "MainMenu_LevelMenu_Standby", "transitions": [
      {"to": "OutToLeft", "conditions": [{"parameter": "LeftEnd"}]},
      {"to": "OutToRight", "conditions": [{"parameter": "RightEnd"}]}]},
    {"name": "OutToLeft", "clip": "Out"}, {"name": "OutToRight", "clip": "Out"}]}]
})";

// Nothing leads out of Gone, so a background that got its End trigger can still be recognised in
// later frames.
constexpr const char* kBackground = R"({
  "parameters": [{"name": "End", "type": "Trigger"}],
  "layers": [{"states": [{"name": "Shown", "transitions": [{"to": "Gone", "conditions": [{"parameter": "End"}]}]},
                         {"name": "Gone"}]}]
})";

// Builds the JSON of one page with its background and level menu. The children's ids are the
// page's id plus "Bg" and "Levels", so a page can point at its neighbours' animators knowing only
// their names. An empty neighbour name marks an end of the chain and makes both of its references
// null.
std::string Page(const std::string& id, bool active, const std::string& previous,
                 const std::string& next) {
    // Three outcomes: an empty name gives null, a name alone refers to the object, and a name with
    // a component refers to that component on it. For example "RightLevels" with "Animator"
    // becomes {"ref": "RightLevels", "component": "Animator"}.
    auto ref = [](const std::string& to, const char* component) {
        if (to.empty()) return std::string("null");
        return component ? R"({"ref": ")" + to + R"(", "component": ")" + component + "\"}"
                         : R"({"ref": ")" + to + "\"}";
    };
    return R"({"name": ")" + id + R"(", "id": ")" + id + R"(", "active": )" +
           (active ? "true" : "false") +
           R"(, "components": [{"type": "UIBaseMenuController",
        "_backgroundAnimator": )" +
           ref(id + "Bg", "Animator") + R"(,
        "_levelMenuAnimator": )" +
           ref(id + "Levels", "Animator") + R"(,
        "_previousMenuObject": )" +
           ref(previous, nullptr) + R"(,
        "_nextMenuObject": )" +
           ref(next, nullptr) + R"(,
        "_previousLevelAnimator": )" +
           ref(previous.empty() ? "" : previous + "Levels", "Animator") + R"(,
        "_nextLevelAnimator": )" +
           ref(next.empty() ? "" : next + "Levels", "Animator") + R"(,
        "_settingsMenu": {"ref": "Settings"}, "_webViewMenu": {"ref": "WebView"},
        "_subMenu_01": {"ref": "Sub1"}, "_subMenu_02": {"ref": "Sub2"}, "_subMenu_03": {"ref": "Sub3"},
        "_subMenu_04": null}],
      "children": [
        {"name": "Background", "id": ")" +
           id + R"(Bg", "components": [
          {"type": "Animator", "_controller": "animators/Background.json"}]},
        {"name": "LevelMenu", "id": ")" +
           id + R"(Levels", "components": [
          {"type": "Animator", "_controller": "animators/LevelMenu.json"}]}]})";
}

// Three pages in a chain (the middle one shown), the menus that take the back
// key while open, and an AudioManager whose button sound is a marked object.
class UIBaseMenuControllerTest : public ::testing::Test {
protected:
    UIBaseMenuControllerTest() : content("menu-page"), rt({.contentRoot = content.Root()}) {
        engine::Debug::SetConsoleEcho(false);
        // All content files have to be on disk before LoadSceneNow below reads them.
        content.Write("project.json", R"({"scenes": ["Menu"]})");
        content.Write("animators/LevelMenu.json", kLevelMenu);
        content.Write("animators/Background.json", kBackground);
        content.Write("templates/Click.json", R"({"name": "ButtonClick"})");
        std::string menus;
        // These menus start closed, and a test opens one by activating it. Each id equals its
        // name, which is what the references in Page rely on.
        for (const char* m : {"Settings", "WebView", "Sub1", "Sub2", "Sub3"})
            menus +=
                std::string(R"(, {"name": ")") + m + R"(", "id": ")" + m + R"(", "active": false})";
        // Left has no previous page and Right has no next one; only Middle can be left to both
        // sides.
        content.Write("scenes/Menu.json", R"({"objects": [
            {"name": "Audio", "components": [{"type": "AudioManager", "_buttonSFX": {"template": "templates/Click.json"}}]},
            )" + Page("Left", false, "", "Middle") +
                                              ", " + Page("Middle", true, "Left", "Right") + ", " +
                                              Page("Right", false, "Middle", "") + menus + "]}");
        engine::InputModule::Get();
        EXPECT_TRUE(rt.LoadSceneNow("Menu"));
        middle = Find("Middle")->GetComponent<UIBaseMenuController>();
    }

    // Reaches inactive objects too: the tests ask for the flags of pages that the scene starts
    // hidden.
    GameObject* Find(const std::string& name) { return rt.activeScene().Find(name); }
    Animator* Levels(const std::string& page) {
        return Find(page)->transform().Find("LevelMenu")->gameObject().GetComponent<Animator>();
    }
    Animator* Background(const std::string& page) {
        return Find(page)->transform().Find("Background")->gameObject().GetComponent<Animator>();
    }
    bool InState(const std::string& page, const char* state) {
        return Levels(page)->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    // The middle page's level menu comes in and rests, as the main menu starts it.
    void ShowMiddle() {
        // DefaultStart leads into a clip of 0.105 seconds, and the 10 frames that follow take
        // about 0.167, so the menu has passed on to standby by the check.
        Levels("Middle")->SetTrigger(MenuAnimatorNames::Trigger::DefaultStart);
        rt.RunFrames(10, kDt);
        ASSERT_TRUE(InState("Middle", MenuAnimatorNames::State::MainMenuLevelMenuStandby));
    }
    // The event only waits in the queue until a frame runs, so the key takes effect within this
    // call.
    void Key(const char* key) {
        engine::PlatformEvents::Push({engine::PlatformEvent::Kind::KeyDown, {}, 0, key});
        rt.Frame(kDt);
    }
    // The sound's template names its object ButtonClick, so counting objects of that name counts
    // the sounds started.
    int ButtonSounds() { return testing_support::CountNamed(rt.activeScene(), "ButtonClick"); }

    // The content folder must be declared before the runtime, whose initializer asks it for its
    // root. The log capture comes after both but still ahead of the constructor body, so it hears
    // the scene load.
    testing_support::ScopedPrefs prefs;
    testing_support::TempContent content;
    engine::Runtime rt;
    engine::LogCapture log;
    UIBaseMenuController* middle = nullptr;
};

// One direction of a page change: the button, the pages on both sides, and the animator states the
// old and the new page pass through.
struct PageChangeCase {
    const char* name;
    bool right;  // which button is pressed
    const char* incoming;
    const char* leftOut;  // the page on the other side, never shown
    const char* leavingState;
    const char* incomingState;
};

// GoogleTest finds this by overload and prints the case's name in a failure instead of its raw
// bytes.
void PrintTo(const PageChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class UIPageChangeTest : public UIBaseMenuControllerTest,
                         public ::testing::WithParamInterface<PageChangeCase> {};

// Runs the change frame by frame and notes the first frame in which the new page is active and the
// first in which the old one is not, then compares both with the controller's delays.
TEST_P(UIPageChangeTest, NewPageShowsAtPointTwoAndOldPageHidesAtPointFive) {
    const PageChangeCase& c = GetParam();
    ShowMiddle();
    if (c.right)
        middle->PressRightButton();
    else
        middle->PressLeftButton();
    // -1 stands for not seen yet. If a page never changes it stays so, and the time checks below
    // fail on a negative time.
    int shownAt = -1, hiddenAt = -1;
    // 45 frames are 0.75 seconds, long enough to see both changes happen.
    for (int frame = 1; frame <= 45; ++frame) {
        rt.Frame(kDt);
        // The old page starts to leave at once, in the first frame after the press; only the
        // switching of pages waits.
        if (frame == 1) {
            EXPECT_TRUE(Background("Middle")->GetCurrentAnimatorStateInfo(0).IsName("Gone"));
            EXPECT_TRUE(InState("Middle", c.leavingState));
        }
        if (shownAt < 0 && Find(c.incoming)->activeSelf()) {
            shownAt = frame;
            // Activated and triggered by the sequence before animators run, so it starts this
            // frame.
            EXPECT_TRUE(InState(c.incoming, c.incomingState));
        }
        if (hiddenAt < 0 && !Find("Middle")->activeSelf()) hiddenAt = frame;
    }
    // The near check allows a frame either way, and the lower bound then rules out a change that
    // comes early. The small margin absorbs rounding when a frame number is multiplied by the
    // step.
    EXPECT_NEAR(shownAt * kDt, UIBaseMenuController::NewPageDelay, kDt);
    EXPECT_GE(shownAt * kDt, UIBaseMenuController::NewPageDelay - 1e-4f);
    EXPECT_NEAR(hiddenAt * kDt, UIBaseMenuController::OldPageDelay, kDt);
    EXPECT_GE(hiddenAt * kDt, UIBaseMenuController::OldPageDelay - 1e-4f);
    EXPECT_LT(shownAt, hiddenAt) << "both pages show in between";
    EXPECT_TRUE(Find(c.incoming)->activeSelf());
    // The neighbour on the other side must stay untouched, which would fail if the two directions
    // were mixed up.
    EXPECT_FALSE(Find(c.leftOut)->activeSelf());
    EXPECT_EQ(log.ErrorCount(), 0);
}

// The pages move against the button's side: pressing right sends the old page out to the left and
// brings the new one in from the right, and pressing left mirrors this.
INSTANTIATE_TEST_SUITE_P(
    Sides, UIPageChangeTest,
    ::testing::Values(PageChangeCase{"Right", true, "Right", "Left", "OutToLeft", "InFromRight"},
                      PageChangeCase{"Left", false, "Left", "Right", "OutToRight", "InFromLeft"}),
    testing_support::CaseName());

TEST_F(UIBaseMenuControllerTest, PageChangeWaitsInScaledTime) {
    ShowMiddle();
    // With time stopped, a full second of frames passes neither delay. Waits counted in real frame
    // time would have ended both by then.
    engine::Time::SetTimeScale(0);
    middle->PressRightButton();
    rt.RunFrames(60, kDt);
    EXPECT_FALSE(Find("Right")->activeSelf());
    EXPECT_TRUE(Find("Middle")->activeSelf());
}

TEST_F(UIBaseMenuControllerTest, PageAtTheEndOfTheChainRefusesToLeaveAndSaysWhy) {
    auto* right = Find("Right")->GetComponent<UIBaseMenuController>();
    // The scene starts this page hidden, so it is shown by hand before its button is pressed.
    Find("Right")->SetActive(true);
    right->PressRightButton();
    rt.RunFrames(45, kDt);
    EXPECT_TRUE(log.Contains(
        "UIBaseMenuController on 'Right': no next page to go to (its menu object is empty)"));
    EXPECT_TRUE(Find("Right")->activeSelf());
    // The refusal has to come before anything starts to leave: a background already sent away
    // would stay gone behind a page that never changes.
    EXPECT_TRUE(Background("Right")->GetCurrentAnimatorStateInfo(0).IsName("Shown"));
}

struct BackKeyCase {
    const char* name;
    const char* key;
    // When false, the key arrives while the level menu is still coming in.
    bool rested;           // the level menu has reached its standby state
    const char* openMenu;  // a menu already open, or null
    bool opensSettings;
};

void PrintTo(const BackKeyCase& c, std::ostream* os) {
    *os << c.name;
}

class UIPageBackKeyTest : public UIBaseMenuControllerTest,
                          public ::testing::WithParamInterface<BackKeyCase> {};

// The key should open the settings only when the page rests and no other menu is open, so each
// case that expects nothing breaks a single condition.
TEST_P(UIPageBackKeyTest, BackKeyOpensSettingsOnlyFromARestingPageWithNothingElseOpen) {
    const BackKeyCase& c = GetParam();
    if (c.rested) {
        ShowMiddle();
    } else {
        Levels("Middle")->SetTrigger(MenuAnimatorNames::Trigger::DefaultStart);
        // One frame is far less than the 0.105 second clip, so the menu is still on its way in
        // when the key comes.
        rt.Frame(kDt);
    }
    if (c.openMenu) Find(c.openMenu)->SetActive(true);
    Key(c.key);
    // Settings may be active because the key opened it or because the case had it open from the
    // start; the sound count below tells the two apart.
    EXPECT_EQ(Find("Settings")->activeSelf(),
              c.opensSettings || (c.openMenu && std::string(c.openMenu) == "Settings"));
    // The button sound belongs to the opening, so a key that is ignored must also be silent.
    EXPECT_EQ(ButtonSounds(), c.opensSettings ? 1 : 0);
    EXPECT_EQ(log.ErrorCount(), 0);
}

// Sub3 stands last among the filled submenu references, so that case fails if the check stops at
// an earlier one.
INSTANTIATE_TEST_SUITE_P(
    Rules, UIPageBackKeyTest,
    ::testing::Values(BackKeyCase{"RestingPage", "Escape", true, nullptr, true},
                      BackKeyCase{"StillAnimating", "Escape", false, nullptr, false},
                      BackKeyCase{"MenuKeyDoesNotCount", "Menu", true, nullptr, false},
                      BackKeyCase{"SettingsOpen", "Escape", true, "Settings", false},
                      BackKeyCase{"WebViewOpen", "Escape", true, "WebView", false},
                      BackKeyCase{"SubMenuOpen", "Escape", true, "Sub3", false}),
    testing_support::CaseName());

TEST_F(UIBaseMenuControllerTest, BackKeyWithoutAnAudioManagerStillOpensSettingsAndReportsIt) {
    ShowMiddle();
    engine::Destroy(Find("Audio"));
    // The frame lets the removal take effect before the key arrives.
    rt.Frame(kDt);
    Key("Escape");
    EXPECT_TRUE(Find("Settings")->activeSelf());
    // The missing sound is reported but does not hold back the menu.
    EXPECT_TRUE(log.Contains(
        "UIBaseMenuController on 'Middle': no AudioManager in the scene for the button sound"));
}

}  // namespace
