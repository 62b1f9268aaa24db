/*
 * Runs TitleCore in a small scene built from JSON text and checks what it leaves behind: stored
 * preferences, active objects, animator states, the pending scene and the log. Preferences, the
 * device model and the haptics device are set before the title loads, because their effects are
 * checked right after its first frame. Direct calls on the controller then take the place of
 * button presses and animation ends, and one more step lets the animators act on the triggers
 * those calls set. Preferences outlive a load, so tests that load the title repeatedly depend on
 * the order of their cases.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/services/Device.h"
#include "engine/services/Haptics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/title/TitleCore.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/SmallScene.h"

using engine::PlayerPrefs;
using Quillon::Dunmere::TitleCore;

namespace {

// The title's main animation and language panel reduced to what the
// controller drives: its bool and triggers, each trigger leading to a state.
const char* kMainAnimator = R"({
  "parameters": [{"name": "FirstTimePlay", "type": "Bool"},
                 {"name": "StartButton", "type": "Trigger"},
                 {"name": "LanguageSettingsDone", "type": "Trigger"}],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [
    {"name": "Idle", "transitions": [
      {"to": "Started", "conditions": [{"parameter": "StartButton"}]},
      {"to": "LanguageDone", "conditions": [{"parameter": "LanguageSettingsDone"}]}]},
    {"name": "Started"}, {"name": "LanguageDone"}, {"name": "Title_Standby"}]}]})";
// Out is reachable only through Next, so finding the panel there proves that the trigger was set
// and consumed.
const char* kPanelAnimator = R"({
  "parameters": [{"name": "Next", "type": "Trigger"}],
  "layers": [{"name": "Base", "defaultState": "Standby", "states": [
    {"name": "Standby", "transitions": [{"to": "Out", "conditions": [{"parameter": "Next"}]}]},
    {"name": "Out"}]}]})";
// The panel, subtitles and trees start inactive, so a '1' in a later check means that something
// switched the object on. The panel object serves both as the canvas to activate and as the owner
// of the second animator.
const char* kTitleObjects = R"(
  {"name": "Main", "id": "main", "components": [{"type": "Animator", "_controller": "animators/Main.json"}]},
  {"name": "LanguagePanel", "id": "panel", "active": false,
   "components": [{"type": "Animator", "_controller": "animators/Panel.json"}]},
  {"name": "SubtitleCHT", "id": "cht", "active": false},
  {"name": "SubtitleCHS", "id": "chs", "active": false},
  {"name": "SubtitleJP", "id": "jp", "active": false},
  {"name": "SubtitleKo", "id": "ko", "active": false},
  {"name": "TreeBefore", "id": "tree0", "active": false},
  {"name": "TreeAfter", "id": "tree1", "active": false},
  {"name": "Title", "components": [{"type": "TitleCore",
    "_mainAnimator": {"ref": "main", "component": "Animator"},
    "_languageSettingsAnimator": {"ref": "panel", "component": "Animator"},
    "_canvasLanguageSettings": {"ref": "panel"},
    "_subtitleCHT": {"ref": "cht"}, "_subtitleCHS": {"ref": "chs"},
    "_subtitleJP": {"ref": "jp"}, "_subtitleKo": {"ref": "ko"},
    "_tree": [{"ref": "tree0"}, {"ref": "tree1"}]}]})";

// The order fixes the digit positions in SubtitlesShown and in the expected strings of the launch
// cases.
const char* kSubtitles[] = {"SubtitleCHT", "SubtitleCHS", "SubtitleJP", "SubtitleKo"};

class TitleCoreTest : public ::testing::Test {
protected:
    // The scene list names MainMenu and Tutorial so that they can be requested, though only S is
    // ever given objects here. The animator files must be written before LoadTitle, since the
    // objects refer to them by path.
    TitleCoreTest() : scene("title-core", R"(["S", "MainMenu", "Tutorial"])") {
        scene.content.Write("animators/Main.json", kMainAnimator);
        scene.content.Write("animators/Panel.json", kPanelAnimator);
    }
    // The destructor body runs before the members are destroyed, so the saved model is still there
    // to be put back.
    ~TitleCoreTest() override { engine::Device::SetModel(_machineModel); }

    // Loads the title and runs its first frame: creation, then first activation.
    void LoadTitle() {
        ASSERT_TRUE(scene.Load(kTitleObjects));
        scene.Step();
    }
    // Looked up on every call and not kept, because some tests load the title more than once and
    // need the current object.
    TitleCore* Core() { return scene.Get<TitleCore>("Title"); }
    engine::Animator* Main() { return scene.Get<engine::Animator>("Main"); }
    // Layer 0 is the one layer both animators have. A trigger shows up here only after a step has
    // run the transition.
    std::string StateOf(const char* object) {
        return scene.Get<engine::Animator>(object)->GetCurrentAnimatorStateInfo(0).name();
    }
    // Which of the four subtitles show, as "0100" for CHT, CHS, JP, Ko.
    std::string SubtitlesShown() {
        std::string shown;
        for (const char* s : kSubtitles) shown += scene.Find(s)->activeSelf() ? '1' : '0';
        return shown;
    }

    testing_support::SmallScene scene;

private:
    // Read while the fixture is constructed, before a test body can call SetModel, so it holds the
    // model that was in force before the test.
    std::string _machineModel = engine::SystemInfo::DeviceModel();
};

// One device model with the two preferences it must lead to. The haptics flag is an int because it
// is stored with SetInt semantics, 1 for on and 0 for off.
struct DeviceCase {
    const char* name;
    const char* model;
    const char* modelType;
    int tapticSupported;
};

class TitleDeviceTest : public TitleCoreTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(TitleDeviceTest, StoresTheLayoutProfileAndHapticsFlagOfTheModel) {
    const DeviceCase& c = GetParam();
    engine::Device::SetModel(c.model);
    LoadTitle();
    // The fallbacks "unset" and -1 match no expected value, so a key that was never written fails
    // the test instead of passing by chance.
    EXPECT_EQ(PlayerPrefs::GetString("DeviceModelType", "unset"), c.modelType);
    EXPECT_EQ(PlayerPrefs::GetInt("TapticSupported", -1), c.tapticSupported);
    EXPECT_TRUE(scene.log.Contains(c.modelType, engine::LogLevel::Info));
    EXPECT_EQ(scene.log.ErrorCount(), 0);
}

// Layout and haptics are decided separately: iPhone10,1 gets haptics but the Others layout, while
// iPhone10,3 gets both. The pair iPhone8,1 and iPhone9,1 marks where haptics begin, and the
// lower-case iphone10,3 must match neither list.
INSTANTIATE_TEST_SUITE_P(
    Models, TitleDeviceTest,
    ::testing::Values(DeviceCase{"NotchedWithHaptics", "iPhone10,3", "iPhoneXLike", 1},
                      DeviceCase{"LastNotchedModel", "iPhone11,8", "iPhoneXLike", 1},
                      DeviceCase{"HapticsWithoutNotch", "iPhone10,1", "Others", 1},
                      DeviceCase{"FirstHapticsModel", "iPhone9,1", "Others", 1},
                      DeviceCase{"AnAndroidPhone", "Pixel 7", "Others", 0},
                      DeviceCase{"OlderIPhone", "iPhone8,1", "Others", 0},
                      DeviceCase{"ComparedCaseSensitively", "iphone10,3", "Others", 0},
                      DeviceCase{"NoModelString", "", "Others", 0}),
    testing_support::CaseName());

// A phone's browser names no model the haptics list knows; a motor of the device's
// own (the browser's vibration) turns haptics on all the same, a pad's rumble does not.
class BuiltInMotor : public engine::Haptics::Device {
public:
    explicit BuiltInMotor(bool builtIn) : _builtIn(builtIn) {}
    // Reports success without playing anything; the test varies only the answer of builtIn.
    bool Play(const engine::Haptics::Rumble&) override { return true; }
    bool builtIn() const override { return _builtIn; }

private:
    bool _builtIn;
};

// The model stays unlisted in both passes, so the motor alone decides the flag. The second pass
// also has to overwrite the 0 stored by the first, which shows that the flag is worked out again
// on a later load.
TEST_F(TitleCoreTest, AMotorOfTheDevicesOwnTurnsHapticsOnForAnUnlistedModel) {
    for (bool builtIn : {false, true}) {
        engine::Haptics::SetDevice(std::make_unique<BuiltInMotor>(builtIn));
        engine::Device::SetModel("Android");
        LoadTitle();
        EXPECT_EQ(PlayerPrefs::GetInt("TapticSupported", -1), builtIn ? 1 : 0) << builtIn;
        EXPECT_EQ(PlayerPrefs::GetString("DeviceModelType", "unset"), "Others");
    }
    // The device is installed through a static call and not through the scene, so it is taken out
    // again here.
    engine::Haptics::SetDevice(nullptr);
}

// Each setting first gets the opposite of what is expected: locked, 30 frames and gyroscope on.
// Without that, the checks could pass on values the title never touched.
TEST_F(TitleCoreTest, EveryStartOpensTheFirstLevelAndAsksSixtyFramesWithoutTheGyroscope) {
    PlayerPrefs::SetInt("L01S01IsLocked", 1);
    engine::Application::SetTargetFrameRate(30);
    engine::Input::SetGyroEnabled(true);
    LoadTitle();
    EXPECT_EQ(PlayerPrefs::GetInt("L01S01IsLocked", 1), 0);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_FALSE(engine::Input::gyroEnabled());
}

// An empty gameEnded means the key is not stored at all, which is a different case from a stored
// 0.
struct TreeCase {
    const char* name;
    std::optional<int> gameEnded;
    const char* shown;  // TreeBefore, TreeAfter
    int errors;
};

class TitleTreeTest : public TitleCoreTest, public ::testing::WithParamInterface<TreeCase> {};

// GameEnded picks the entry of _tree to show: 0 gives "10" and 1 gives "01". With two entries, 2
// and -3 fall outside the list, so the first tree shows and one error names the key.
TEST_P(TitleTreeTest, ShowsTheDecorationOfTheStoredGameEnded) {
    const TreeCase& c = GetParam();
    if (c.gameEnded) PlayerPrefs::SetInt("GameEnded", *c.gameEnded);
    LoadTitle();
    std::string shown;
    for (const char* tree : {"TreeBefore", "TreeAfter"})
        shown += scene.Find(tree)->activeSelf() ? '1' : '0';
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(testing_support::ErrorsMentioning(scene.log, "GameEnded"), c.errors);
}

INSTANTIATE_TEST_SUITE_P(Stored, TitleTreeTest,
                         ::testing::Values(TreeCase{"NeverStored", {}, "10", 0},
                                           TreeCase{"NotFinished", 0, "10", 0},
                                           TreeCase{"Finished", 1, "01", 0},
                                           TreeCase{"PastTheList", 2, "10", 1},
                                           TreeCase{"Negative", -3, "10", 1}),
                         testing_support::CaseName());

// The error about the empty list must not end the title's start-up, so the stored profile is
// checked as well.
TEST_F(TitleCoreTest, WithoutDecorationsTheTitleSaysSoAndStillStoresTheProfile) {
    std::string objects = kTitleObjects;
    // The searched text must match kTitleObjects character for character. If it is not found, find
    // returns npos and replace throws std::out_of_range, so a change to that line of the scene has
    // to be repeated here.
    objects.replace(objects.find(R"("_tree": [{"ref": "tree0"}, {"ref": "tree1"}])"),
                    std::string(R"("_tree": [{"ref": "tree0"}, {"ref": "tree1"}])").size(),
                    R"("_tree": [])");
    ASSERT_TRUE(scene.Load(objects));
    scene.Step();
    EXPECT_EQ(testing_support::ErrorsMentioning(scene.log, "_tree"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("DeviceModelType", ""), "Others");
}

// An empty storedLanguage stands for a first run. FirstTimePlay depends on whether the key exists,
// not on its value, so a stored 0 for English already counts as a later run.
struct LaunchCase {
    const char* name;
    std::optional<int> storedLanguage;
    bool firstTimePlay;
    const char* subtitles;  // CHT, CHS, JP, Ko
    int errors;
};

class TitleLaunchTest : public TitleCoreTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(TitleLaunchTest, AFirstRunAsksForTheLanguageALaterOneShowsItsSubtitle) {
    const LaunchCase& c = GetParam();
    if (c.storedLanguage) PlayerPrefs::SetInt("SystemLanguage", *c.storedLanguage);
    LoadTitle();
    EXPECT_EQ(Main()->GetBool("FirstTimePlay"), c.firstTimePlay);
    EXPECT_EQ(SubtitlesShown(), c.subtitles);
    EXPECT_FALSE(scene.Find("LanguagePanel")->activeSelf()) << "the animation opens the panel";
    EXPECT_EQ(testing_support::ErrorsMentioning(scene.log, "SystemLanguage"), c.errors);
}

// A stored language n from 1 to 4 lights digit n of the string: 3 gives "0010". English has no
// subtitle object, and 9 is treated like 0 apart from its one error.
INSTANTIATE_TEST_SUITE_P(
    Launches, TitleLaunchTest,
    ::testing::Values(LaunchCase{"FirstRun", {}, true, "0000", 0},
                      LaunchCase{"LaterRunInEnglish", 0, false, "0000", 0},
                      LaunchCase{"LaterRunInTraditionalChinese", 1, false, "1000", 0},
                      LaunchCase{"LaterRunInSimplifiedChinese", 2, false, "0100", 0},
                      LaunchCase{"LaterRunInJapanese", 3, false, "0010", 0},
                      LaunchCase{"LaterRunInKorean", 4, false, "0001", 0},
                      LaunchCase{"DamagedStoreReadsAsEnglish", 9, false, "0000", 1}),
    testing_support::CaseName());

// The panel is opened first because its animator sits on an inactive object until then.
// SetLanguage sets a trigger on each animator, and the step afterwards carries out both
// transitions before the states are read.
TEST_F(TitleCoreTest, TheLanguagePanelStoresTheChoiceAndMovesBothAnimationsOn) {
    LoadTitle();
    Core()->ActiveLanguageSettings();
    EXPECT_TRUE(scene.Find("LanguagePanel")->activeSelf());
    Core()->SetLanguage(3);
    scene.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("SystemLanguage", -1), 3);
    EXPECT_EQ(SubtitlesShown(), "0010");
    EXPECT_EQ(StateOf("LanguagePanel"), "Out");
    EXPECT_EQ(StateOf("Main"), "LanguageDone");
    EXPECT_EQ(scene.log.ErrorCount(), 0);
}

// Choosing a language only switches its own subtitle on. Stored language 4 gives "0001" at load,
// and choosing 1 adds the first digit for "1001".
TEST_F(TitleCoreTest, ASubtitleOnceShownStaysWhenAnotherLanguageIsChosen) {
    PlayerPrefs::SetInt("SystemLanguage", 4);
    LoadTitle();
    Core()->ActiveLanguageSettings();
    Core()->SetLanguage(1);
    EXPECT_EQ(SubtitlesShown(), "1001");
    Core()->SetLanguage(0);
    EXPECT_EQ(SubtitlesShown(), "1001") << "English shows none and hides none";
}

// The total error count and the count of matching errors are both 1, so the rejected number causes
// no second complaint.
TEST_F(TitleCoreTest, ALanguageButtonOutsideTheFiveStoresEnglishWithOneError) {
    LoadTitle();
    Core()->ActiveLanguageSettings();
    Core()->SetLanguage(7);
    EXPECT_EQ(PlayerPrefs::GetInt("SystemLanguage", -1), 0);
    EXPECT_EQ(scene.log.ErrorCount(), 1);
    EXPECT_EQ(testing_support::ErrorsMentioning(scene.log, "SetLanguage(7) names no language"), 1);
}

TEST_F(TitleCoreTest, StartSetsTheTriggerAndTheAnimationsEndPicksTheNextScene) {
    // The case without a stored level has to come first, because a LastPlayedLevel written by one
    // pass is still there in the next. A missing level and 0 lead to the tutorial; 1 and 7 lead to
    // the menu.
    const struct {
        std::optional<int> lastPlayed;
        const char* next;
    } cases[] = {{{}, "Tutorial"}, {0, "Tutorial"}, {1, "MainMenu"}, {7, "MainMenu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        if (c.lastPlayed) PlayerPrefs::SetInt("LastPlayedLevel", *c.lastPlayed);
        LoadTitle();
        Core()->PressStartButton();
        scene.Step();
        EXPECT_EQ(StateOf("Main"), "Started");
        Core()->LoadNextScene();
        // Read before another step, while the request is still pending and has not been carried
        // out.
        EXPECT_EQ(scene.rt.pendingSceneLoad(), c.next);
    }
}

// The second step attempts the requested load, which fails and leaves S active. No transition in
// kMainAnimator leads to Title_Standby, so reaching it means the controller put the animator there
// directly and not through a trigger.
TEST_F(TitleCoreTest, ANextSceneThatDoesNotLoadBringsTheTitleBackToItsStandby) {
    LoadTitle();
    Core()->PressStartButton();
    scene.Step();
    Core()->LoadNextScene();
    scene.Step();
    EXPECT_EQ(scene.rt.activeScene().name(), "S") << "there is no Tutorial scene here";
    EXPECT_EQ(StateOf("Main"), "Title_Standby");
    EXPECT_TRUE(scene.log.Contains(
        "TitleCore on 'Title': 'Tutorial' did not load; the title waits for another start",
        engine::LogLevel::Info));
}

}  // namespace
