/*
 * Drives three small settings screens inside a real engine runtime, built from JSON scenes,
 * animator controllers and templates that the fixture writes to a temporary content folder. A test
 * calls Load, opens a panel by activating it, waits for its standby state, presses a button or
 * key, then steps frames so that an animation event can close the panel or change the scene. The
 * background stepper is checked directly through its components, without frames between presses.
 * The last fixture puts the temporary menu into the full main menu, where unlocking must reach the
 * stored preferences and the reloaded cards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/Presentation.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/common/UIPanelSwitch.h"
#include "game/ui/mainmenu/UISettingsButton.h"
#include "game/ui/settings/UITempAboutMenu.h"
#include "game/ui/settings/UITempBackgroundTest.h"
#include "game/ui/settings/UITempMenu.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/MainMenuFixture.h"
#include "support/NamedObjects.h"
#include "support/ScopedPrefs.h"
#include "support/TestContent.h"

using engine::GameObject;
using nlohmann::json;
using Quillon::Dunmere::UITempAboutMenu;
using Quillon::Dunmere::UITempBackgroundTest;
using Quillon::Dunmere::UITempMenu;

namespace {

// At this step a 0.2 s clip lasts 12 frames, so the Step(20) calls below, about 0.33 s, leave 8
// frames for the transition into the clip and for the event at its end.
constexpr float kDt = 1.0f / 60.0f;

// The temporary menu's flows: each way out ends in the entry point it leads to.
constexpr const char* kTempController = R"({
  "parameters": [{"name": "ReturnButton", "type": "Trigger"}, {"name": "TutorialButton", "type": "Trigger"},
                 {"name": "UnlockButton", "type": "Trigger"}],
  "clips": {"In": {"length": 0.2},
            "Return": {"length": 0.2, "events": [{"time": 0.2, "function": "DeactiveTempMenu"}]},
            "Tutorial": {"length": 0.2, "events": [{"time": 0.2, "function": "LoadSceneTutorial"}]},
            "Unlock": {"length": 0.2, "events": [{"time": 0.2, "function": "LoadSceneMainMenu"}]}},
  "layers": [{"defaultState": "In", "states": [
    {"name": "In", "clip": "In", "transitions": [{"to": "TempMenu_Standby", "hasExitTime": true}]},
    {"name": "TempMenu_Standby", "transitions": [
      {"to": "Return", "conditions": [{"parameter": "ReturnButton"}]},
      {"to": "Tutorial", "conditions": [{"parameter": "TutorialButton"}]},
      {"to": "Unlock", "conditions": [{"parameter": "UnlockButton"}]}]},
    {"name": "Return", "clip": "Return"}, {"name": "Tutorial", "clip": "Tutorial"},
    {"name": "Unlock", "clip": "Unlock"}]}]
})";

// Same shape as the controller above with one way out. The trigger has a transition from the
// standby state alone, and the closing event sits at 0.2 s, the very end of the Return clip, so
// the panel stays active until that clip has played.
constexpr const char* kAboutController = R"({
  "parameters": [{"name": "ReturnButton", "type": "Trigger"}],
  "clips": {"In": {"length": 0.2},
            "Return": {"length": 0.2, "events": [{"time": 0.2, "function": "DeactiveTempMenu"}]}},
  "layers": [{"defaultState": "In", "states": [
    {"name": "In", "clip": "In", "transitions": [{"to": "TempAboutMenu_Standby", "hasExitTime": true}]},
    {"name": "TempAboutMenu_Standby", "transitions": [
      {"to": "Return", "conditions": [{"parameter": "ReturnButton"}]}]},
    {"name": "Return", "clip": "Return"}]}]
})";

// Builds one scene object that carries both an Animator and the menu component under test. The id
// equals the name, so both references point back at the object itself: the component drives its
// own Animator and has its own object as _tempMenu. It starts inactive, which lets a test choose
// the moment the In clip begins. The extra brace level around the components keeps them a JSON
// array, since a brace list of string-led pairs would become an object.
json Panel(const std::string& name, const char* type, const char* controller) {
    return {{"name", name},
            {"id", name},
            {"active", false},
            {"components",
             {{{"type", "Animator"}, {"_controller", controller}, {"_updateMode", "UnscaledTime"}},
              {{"type", type},
               {"_animator", {{"ref", name}, {"component", "Animator"}}},
               {"_tempMenu", {{"ref", name}}}}}}};
}

// The temporary menu, the about panel and the background test alone, over a
// scene with a button sound; a tutorial scene to leave for.
class UITempMenusTest : public ::testing::Test {
protected:
    // Writes the content that is the same for every test here. The Menu scene is left to Load
    // because its background list varies. The Tutorial and MainMenu scenes are empty, as tests
    // recognise an arrival by the scene's name.
    UITempMenusTest() : content("temp-menus") {
        engine::Debug::SetConsoleEcho(false);
        content.Write("project.json", R"({"scenes": ["Menu", "Tutorial", "MainMenu"]})");
        content.Write("animators/Temp.json", kTempController);
        content.Write("animators/About.json", kAboutController);
        content.Write("templates/Click.json", R"({"name": "ButtonSound"})");
        content.Write("templates/Cover.json", R"({"name": "BlackCover"})");
        content.Write("scenes/Tutorial.json", R"({"objects": []})");
        content.Write("scenes/MainMenu.json", R"({"objects": []})");
    }

    // Must run before anything that uses rt or Find. The ASSERT in here leaves this function and
    // not the calling test, so a scene that fails to load is recorded as a fatal failure while the
    // test body still goes on.
    void Load(int backgrounds = UITempBackgroundTest::BackgroundCount) {
        json objects = {{{"name", "Audio"},
                         {"components",
                          {{{"type", "AudioManager"},
                            {"_buttonSFX", {{"template", "templates/Click.json"}}}}}}},
                        Panel("Temp", "UITempMenu", "animators/Temp.json"),
                        Panel("About", "UITempAboutMenu", "animators/About.json")};
        json list = json::array(), test;
        // Objects and list entries are made in step: Load(3) gives Background0 to Background2, all
        // inactive, and three references to them. Whichever background is active later was
        // therefore switched on by the component.
        for (int i = 0; i < backgrounds; ++i) {
            const std::string name = "Background" + std::to_string(i);
            objects.push_back({{"name", name}, {"id", name}, {"active", false}});
            list.push_back({{"ref", name}});
        }
        objects.push_back(
            {{"name", "Covers"}, {"id", "covers"}, {"components", {{{"type", "RectTransform"}}}}});
        objects.push_back(
            {{"name", "Number"}, {"id", "number"}, {"components", {{{"type", "Text"}}}}});
        objects.push_back(
            {{"name", "BackgroundTest"},
             {"components",
              {{{"type", "UITempBackgroundTest"},
                {"_indexText", {{"ref", "number"}, {"component", "Text"}}},
                {"_blackscreen", {{"template", "templates/Cover.json"}}},
                {"_blackscreenRoot", {{"ref", "covers"}, {"component", "RectTransform"}}},
                {"_backgroundList", list}}}}});
        // The scene file has to exist before LoadSceneNow asks for it, and it is written whole
        // once all objects have been gathered.
        content.Write("scenes/Menu.json", json{{"objects", objects}}.dump());
        rt = std::make_unique<engine::Runtime>(
            engine::RuntimeOptions{.contentRoot = content.Root()});
        engine::InstallPresentation(*rt);
        ASSERT_TRUE(rt->LoadSceneNow("Menu"));
        // One frame passes before the test body looks at the scene.
        Step();
    }
    void Step(int frames = 1) { rt->RunFrames(frames, kDt); }
    // Presses a key for one frame. The release is pushed after that frame and no further one runs
    // here, so the caller's next Step is the first that can see it.
    void Key(const char* key) {
        engine::PlatformEvents::Push({engine::PlatformEvent::Kind::KeyDown, {}, 0, key});
        Step();
        engine::PlatformEvents::Push({engine::PlatformEvent::Kind::KeyUp, {}, 0, key});
    }
    // Looks in whichever scene is active now, so after a scene change the old objects are no
    // longer found. The tests rely on it returning inactive objects too, since the panels start
    // that way.
    GameObject* Find(const std::string& name) const { return rt->activeScene().Find(name); }
    // Needs a panel that exists and has an Animator; neither lookup is checked for null. The state
    // is read from layer 0, the one layer both controllers define.
    bool InState(const std::string& panel, const char* state) const {
        return Find(panel)->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName(
            state);
    }
    // Shows the panel and runs it into its standby state.
    void OpenAndRest(const std::string& panel, const char* standby) {
        Find(panel)->SetActive(true);
        // Thirty frames are half a second, well over the 12 that the In clip takes. The loop ends
        // on success or on running out of frames, so the assertion after it decides which it was.
        for (int i = 0; i < 30 && !InState(panel, standby); ++i) Step();
        ASSERT_TRUE(InState(panel, standby));
    }
    UITempBackgroundTest* BackgroundTest() const {
        return Find("BackgroundTest")->GetComponent<UITempBackgroundTest>();
    }
    // Asks for the full range of entries whatever the scene holds. After Load(3) the names from
    // Background3 upwards give null and are skipped, so a short list yields a shorter answer
    // instead of a crash.
    std::vector<int> ShownBackgrounds() const {
        std::vector<int> shown;
        for (int i = 0; i < UITempBackgroundTest::BackgroundCount; ++i)
            if (GameObject* b = Find("Background" + std::to_string(i)); b && b->activeSelf())
                shown.push_back(i);
        return shown;
    }
    int Count(const std::string& name) const {
        return testing_support::CountNamed(rt->activeScene(), name);
    }

    testing_support::TempContent content;
    testing_support::ScopedPrefs prefs;
    engine::LogCapture log;
    // Declared last and so destroyed first: the runtime goes while its content folder, the
    // preferences and the log capture still exist.
    std::unique_ptr<engine::Runtime> rt;
};

struct PanelCase {
    const char* name;
    const char* panel;
    const char* standby;
    const char* key;  // null: the return button
};

class UITempPanelReturnTest : public UITempMenusTest,
                              public ::testing::WithParamInterface<PanelCase> {};

// Covers both ways out with one body. The button route calls the component directly, and needs a
// branch because the two panels have unrelated component types; the key route goes through
// platform events and must also leave one click sound in the scene.
TEST_P(UITempPanelReturnTest, ReturnOrTheBackKeyInStandbyClosesThePanelThroughItsAnimation) {
    const PanelCase& c = GetParam();
    Load();
    OpenAndRest(c.panel, c.standby);
    if (c.key) {
        Key(c.key);
        EXPECT_EQ(Count("ButtonSound"), 1);
    } else if (std::string(c.panel) == "Temp") {
        Find(c.panel)->GetComponent<UITempMenu>()->PressReturnButton();
    } else {
        Find(c.panel)->GetComponent<UITempAboutMenu>()->PressReturnButton();
    }
    // Enough frames for the Return clip to reach its closing event. The scene name is checked as
    // well, because closing must not take the player anywhere else.
    Step(20);
    EXPECT_FALSE(Find(c.panel)->activeSelf());
    EXPECT_EQ(rt->activeScene().name(), "Menu");
    EXPECT_EQ(log.ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, UITempPanelReturnTest,
    ::testing::Values(PanelCase{"TempReturnButton", "Temp", "TempMenu_Standby", nullptr},
                      PanelCase{"TempEscape", "Temp", "TempMenu_Standby", "Escape"},
                      PanelCase{"TempMenuKey", "Temp", "TempMenu_Standby", "Menu"},
                      PanelCase{"AboutReturnButton", "About", "TempAboutMenu_Standby", nullptr},
                      PanelCase{"AboutEscape", "About", "TempAboutMenu_Standby", "Escape"}),
    testing_support::CaseName());

TEST_F(UITempMenusTest, TheBackKeyWhileAPanelOpensDoesNothing) {
    Load();
    Find("About")->SetActive(true);
    // After a single frame the 0.2 s In clip is still playing, so the key arrives before standby.
    // The missing click sound shows that the press was not taken at all.
    Step();
    Key("Escape");
    Step(20);
    EXPECT_TRUE(Find("About")->activeSelf());
    EXPECT_EQ(Count("ButtonSound"), 0);
}

TEST_F(UITempMenusTest, TutorialButtonOfTheTemporaryMenuLeadsToTheTutorial) {
    Load();
    OpenAndRest("Temp", "TempMenu_Standby");
    // The press starts the Tutorial clip and the scene changes from the event at its end, hence
    // the frames before the name is checked.
    Find("Temp")->GetComponent<UITempMenu>()->PressTutorialButton();
    Step(20);
    EXPECT_EQ(rt->activeScene().name(), "Tutorial");
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(UITempMenusTest, WithoutACatalogueTheUnlockButtonSaysSoAndStillLeads) {
    Load();
    OpenAndRest("Temp", "TempMenu_Standby");
    Find("Temp")->GetComponent<UITempMenu>()->PressUnlockButton();
    // Checked before any frame runs: the error comes from the press itself. The scene change still
    // follows from the Unlock clip's event, so a missing catalogue does not trap the player in the
    // menu.
    EXPECT_EQ(testing_support::ErrorsMentioning(log,
                                                "no level catalogue at "
                                                "'DatasheetAsset/LevelData/LevelDataList'"),
              1);
    Step(20);
    EXPECT_EQ(rt->activeScene().name(), "MainMenu");
}

struct SteppingCase {
    const char* name;
    bool next;
    std::vector<std::string> numbers;  // shown after each press
};

class UIBackgroundSteppingTest : public UITempMenusTest,
                                 public ::testing::WithParamInterface<SteppingCase> {};

// Index 0 is displayed as "10", so the text and the list entry differ there and agree elsewhere:
// "3" means entry 3, "10" means entry 0.
TEST_P(UIBackgroundSteppingTest, EachPressShowsOneBackgroundUnderACoverAndItsNumber) {
    const SteppingCase& c = GetParam();
    Load();
    EXPECT_EQ(ShownBackgrounds(), std::vector<int>{0}) << "entry 0 on first activation";
    EXPECT_EQ(Find("Number")->GetComponent<engine::Text>()->text(), "10");
    for (size_t i = 0; i < c.numbers.size(); ++i) {
        c.next ? BackgroundTest()->NextButton() : BackgroundTest()->PreviousButton();
        const std::string& number = c.numbers[i];
        EXPECT_EQ(Find("Number")->GetComponent<engine::Text>()->text(), number)
            << "press " << i + 1;
        const int entry = number == "10" ? 0 : std::stoi(number);
        EXPECT_EQ(ShownBackgrounds(), std::vector<int>{entry}) << "press " << i + 1;
        // No frame runs between presses, so the covers pile up: after the third press there are
        // three under the root. Loading adds none, or the count would be ahead from the start.
        EXPECT_EQ(Find("Covers")->transform().childCount(), static_cast<int>(i + 1));
    }
    // Twelve forward presses leave the index at 12 while the screen shows "2". Three backward
    // presses leave -3 while it shows "3", so going back mirrors the forward numbers instead of
    // counting down from 10.
    EXPECT_EQ(BackgroundTest()->BackgroundIndex(),
              (c.next ? 1 : -1) * static_cast<int>(c.numbers.size()))
        << "the index itself never wraps";
    EXPECT_EQ(log.ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, UIBackgroundSteppingTest,
    ::testing::Values(
        SteppingCase{"ForwardTenTimes", true, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        SteppingCase{
            "ForwardPastTen", true, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "1", "2"}},
        SteppingCase{"BackwardFromZeroMirrors", false, {"1", "2", "3"}}),
    testing_support::CaseName());

TEST_F(UITempMenusTest, AShortBackgroundListIsReportedOnceAndItsMissingNumbersShowNothing) {
    Load(3);
    EXPECT_EQ(testing_support::ErrorsMentioning(log, "has 3 backgrounds; it steps through 10"), 1);
    // Five presses pass entries 1 and 2, which exist, then 3, 4 and 5, which don't. The number
    // still follows, the last real background is hidden, and the error total stays at the one from
    // loading.
    for (int i = 0; i < 5; ++i) BackgroundTest()->NextButton();
    EXPECT_EQ(Find("Number")->GetComponent<engine::Text>()->text(), "5");
    EXPECT_TRUE(ShownBackgrounds().empty());
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(UITempMenusTest, OpenersWithoutTheirPanelSayWhatIsMissing) {
    Load();
    GameObject* opener = rt->CreateGameObject("Opener");
    // Both components are added in code, so no scene data fills in their panel references. Each
    // call must log its own name, the object's name and the empty field.
    opener->AddComponent<Quillon::Dunmere::UIPanelSwitch>()->ShowPanel();
    opener->AddComponent<Quillon::Dunmere::UISettingsButton>()->OnButtonClick();
    EXPECT_EQ(
        testing_support::ErrorsMentioning(log, "UIPanelSwitch on 'Opener': no _panel to show"), 1);
    EXPECT_EQ(testing_support::ErrorsMentioning(
                  log, "UISettingsButton on 'Opener': no _settingsMenu to open"),
              1);
}

// The main menu with a temporary menu beside its pages, and the catalogue also
// where the temporary menu looks for it.
class UITempMenuUnlockTest : public testing_support::MainMenuFixture {
protected:
    // The base fixture has already written its main menu, so this constructor can extend those
    // files before a test calls LoadMenu. The level list is copied byte for byte to the resource
    // path that the unlock button reads, and the scene is parsed, given the extra panel and
    // written back to the same path.
    UITempMenuUnlockTest() {
        content.Write("animators/Temp.json", kTempController);
        std::ifstream list(content.Root() + "/assets/Levels/List.json");
        content.Write("resources/DatasheetAsset/LevelData/LevelDataList.json",
                      std::string(std::istreambuf_iterator<char>(list), {}));
        std::ifstream scene(content.Root() + "/scenes/MainMenu.json");
        json menu = json::parse(scene);
        menu["objects"].push_back(Panel("Temp", "UITempMenu", "animators/Temp.json"));
        content.Write("scenes/MainMenu.json", menu.dump());
    }
    // One entry for each level, in level order. A level without its card would be a null
    // dereference here, so the menu has to be loaded first.
    std::vector<bool> CardsPressable() const {
        std::vector<bool> pressable;
        for (int i = 0; i < levelCount; ++i)
            pressable.push_back(Find("LevelCard_" + LevelName(i))
                                    ->GetComponent<engine::Button>()
                                    ->IsInteractable());
        return pressable;
    }
};

TEST_F(UITempMenuUnlockTest, UnlockAllThenAFreshMainMenuShowsEveryCardUnlocked) {
    LoadMenu();
    ASSERT_EQ(CardsPressable(), (std::vector<bool>{false, false, false, false, false}));
    GameObject* temp = Find("Temp");
    temp->SetActive(true);
    ASSERT_TRUE(RunUntilState(*temp->GetComponent<engine::Animator>(), "TempMenu_Standby"));
    temp->GetComponent<UITempMenu>()->PressUnlockButton();
    // The fallback of 1 makes a key that was not written read as locked, so 0 can come only from a
    // stored value.
    for (int i = 0; i < levelCount; ++i)
        EXPECT_EQ(engine::PlayerPrefs::GetInt(LevelName(i) + "IsLocked", 1), 0) << "stored at once";
    EXPECT_EQ(CardsPressable(), (std::vector<bool>{false, false, false, false, false}))
        << "the open menu does not refresh its cards";
    // The scene is called MainMenu before and after, so its name can't show a reload. This marker
    // lives in the old scene, and its disappearance does.
    rt->CreateGameObject("LeftFromBefore");
    Step(20);
    ASSERT_EQ(Find("LeftFromBefore"), nullptr) << "the unlock animation opened the menu afresh";
    EXPECT_EQ(ActiveSceneName(), "MainMenu");
    // The new cards were built after the preferences changed, which is why they are pressable now
    // while the old ones were not.
    EXPECT_EQ(CardsPressable(), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(Errors(), "");
}

}  // namespace
