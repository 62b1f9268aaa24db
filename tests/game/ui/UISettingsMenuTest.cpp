/*
 * Runs the settings panel in a small project written to a temporary folder, and checks its
 * language steps, volumes, back keys and exits through the stored prefs, the animator state and
 * the log. The constructor writes the project, controller, templates and scene; Load then starts a
 * runtime on them, so cases put their starting prefs and changed content in place first. Open
 * activates the panel and runs one frame, and OpenAndRest goes on to the standby state. The
 * sliders reach the panel through the calls listed in the scene's JSON, while language, return and
 * tutorial presses call its methods directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/Presentation.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/audio/AudioBackgroundMusic.h"
#include "game/audio/AudioManager.h"
#include "game/ui/common/MenuAnimatorNames.h"
#include "game/ui/settings/UISettingsMenu.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/NamedObjects.h"
#include "support/ScopedPrefs.h"
#include "support/TestContent.h"

using engine::GameObject;
using Quillon::Dunmere::AudioManager;
using Quillon::Dunmere::MenuAnimatorNames;
using Quillon::Dunmere::UISettingsMenu;

namespace {

// At this step a 0.2 s clip of the controller below takes about 12 frames, so the runs of 20 or 30
// frames in the tests see an exit animation through to its closing event.
constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kStandby = "SettingsMenu_Standby";
// Lies outside the percentages and language numbers, and differs from the damaged values -7, -5
// and 250 used below, so reading it back can only mean that the key is absent.
constexpr int kNotStored = std::numeric_limits<int>::min();

// Opens, rests, and leaves through Return or Tutorial, whose last frames call the
// panel's entry points.
constexpr const char* kSettingsController = R"({
  "parameters": [{"name": "ReturnButton", "type": "Trigger"}, {"name": "TutorialButton", "type": "Trigger"}],
  "clips": {"In": {"length": 0.2},
            "Return": {"length": 0.2, "events": [{"time": 0.2, "function": "DeactiveSettingsMenu"}]},
            "Tutorial": {"length": 0.2, "events": [{"time": 0.2, "function": "LoadSceneTutorial"}]}},
  "layers": [{"defaultState": "SettingsMenu_In", "states": [
    {"name": "SettingsMenu_In", "clip": "In", "transitions": [{"to": "SettingsMenu_Standby", "hasExitTime": true}]},
    {"name": "SettingsMenu_Standby", "transitions": [
      {"to": "SettingsMenu_Return", "conditions": [{"parameter": "ReturnButton"}]},
      {"to": "SettingsMenu_Tutorial", "conditions": [{"parameter": "TutorialButton"}]}]},
    {"name": "SettingsMenu_Return", "clip": "Return"},
    {"name": "SettingsMenu_Tutorial", "clip": "Tutorial"}]}]
})";

// Builds one slider object as JSON. The name doubles as the id, which is what the panel's slider
// references look up, and the range of 0 to 100 makes the slider's value a percentage. The calls
// are pasted into the event's array, so several must arrive already separated by commas.
std::string Slider(const std::string& name, const std::string& calls) {
    return R"({"name": ")" + name + R"(", "id": ")" + name + R"(", "components": [
        {"type": "RectTransform"},
        {"type": "Slider", "minValue": 0, "maxValue": 100, "OnValueChanged": [)" +
           calls + R"(]}]})";
}

// Builds one entry for a slider's event list, aimed at the UISettingsMenu on the object with the
// id "settings". The method name has to match one the component offers to events.
std::string Call(const char* method) {
    return std::string(
               R"({"target": {"ref": "settings"}, "component": "UISettingsMenu", "method": ")") +
           method + "\"}";
}

// A main menu's sound and the settings panel alone: the audio manager and its
// music, the panel with both sliders wired as the shipped one is, a sample
// sound that follows the sound volume, and a screen opened over the panel.
class UISettingsMenuTest : public ::testing::Test {
protected:
    UISettingsMenuTest() : content("settings-menu") {
        engine::Debug::SetConsoleEcho(false);
        // copy_file creates no folders, so the target folder has to be there first.
        std::filesystem::create_directories(content.Root() + "/sounds");
        // Both the music and the volume sample play this clip. The sample test counts on it ending
        // within 31 frames, about half a second, so a longer sound here would break that test.
        std::filesystem::copy_file(std::string(DUNMERE_CONTENT_DIR) + "/sounds/Orb.wav",
                                   content.Root() + "/sounds/Orb.wav");
        WriteProject(true);
        content.Write("animators/Settings.json", kSettingsController);
        // The object names in these two templates are what Count searches for: each ButtonSound or
        // VolumeSample in the scene stands for one sound spawned.
        content.Write("templates/Click.json", R"({"name": "ButtonSound"})");
        content.Write("templates/Sample.json", R"({"name": "VolumeSample", "id": "sample",
            "components": [{"type": "AudioSource", "clip": "sounds/Orb.wav"},
              {"type": "AudioVolumeController", "_audioType": "Sound",
               "audioSource": {"ref": "sample", "component": "AudioSource"}}]})");
        content.Write("scenes/Tutorial.json", R"({"objects": []})");
        // The panel starts inactive, so it is the activation in Open that brings it to life. The
        // sound slider calls SetSoundVolume before SpawnSoundVolumeSFX, so the new volume is set
        // by the time a sample is made. About is listed in _subMenuList, which ties that screen to
        // the panel's back key.
        content.Write(
            "scenes/Menu.json",
            R"({"objects": [
          {"name": "Audio", "components": [
            {"type": "AudioManager", "_bgm": {"ref": "music", "component": "AudioBackgroundMusic"},
             "_buttonSFX": {"template": "templates/Click.json"}}]},
          {"name": "Music", "id": "music", "components": [
            {"type": "AudioSource", "enabled": false, "clip": "sounds/Orb.wav", "volume": 0, "loop": true},
            {"type": "AudioBackgroundMusic", "_audio": {"ref": "music", "component": "AudioSource"}}]},
          {"name": "Settings", "id": "settings", "active": false, "components": [
            {"type": "RectTransform"},
            {"type": "Animator", "_controller": "animators/Settings.json", "_updateMode": "UnscaledTime"},
            {"type": "UISettingsMenu", "_animator": {"ref": "settings", "component": "Animator"},
             "_settingsMenu": {"ref": "settings"},
             "_musicVolumeSlider": {"ref": "MusicSlider", "component": "Slider"},
             "_soundVolumeSlider": {"ref": "SoundSlider", "component": "Slider"},
             "_bgm": {"ref": "music", "component": "AudioSource"},
             "_soundVolumeSFX": {"template": "templates/Sample.json"},
             "_subMenuList": [{"ref": "about"}]}],
           "children": [)" +
                Slider("MusicSlider", Call("SetMusicVolume")) + ", " +
                Slider("SoundSlider", Call("SetSoundVolume") + ", " + Call("SpawnSoundVolumeSFX")) +
                R"(]},
          {"name": "About", "id": "about", "active": false}]})");
    }

    // Has to run before Load to have an effect on the runtime a test uses. Without the tutorial,
    // the scene list holds Menu alone.
    void WriteProject(bool withTutorial) {
        content.Write("project.json", withTutorial ? R"({"scenes": ["Menu", "Tutorial"]})"
                                                   : R"({"scenes": ["Menu"]})");
    }
    // Starts a new runtime on the content as it is now and looks up the objects the tests use. The
    // presentation is installed before the scene loads. Find also returns the panel while it is
    // inactive. The pointers kept here belong to the Menu scene and must not be used once another
    // scene has replaced it.
    void Load() {
        rt = std::make_unique<engine::Runtime>(
            engine::RuntimeOptions{.contentRoot = content.Root()});
        engine::InstallPresentation(*rt);
        ASSERT_TRUE(rt->LoadSceneNow("Menu"));
        audio = AudioManager::Instance();
        ASSERT_NE(audio, nullptr);
        panel = Find("Settings");
        menu = panel->GetComponent<UISettingsMenu>();
    }
    // Opens the panel as its button does and runs its first frame.
    void Open() {
        panel->SetActive(true);
        Step();
    }
    void OpenAndRest() {
        Open();
        ASSERT_TRUE(RunUntil(kStandby));
    }
    void Step(int frames = 1) { rt->RunFrames(frames, kDt); }
    // The press is handled in the one frame run here, while the release is merely queued and waits
    // for the caller's next Step. Checks made right after Key therefore see the state of the frame
    // that took the press.
    void Key(const char* key) {
        engine::PlatformEvents::Push({engine::PlatformEvent::Kind::KeyDown, {}, 0, key});
        Step();
        engine::PlatformEvents::Push({engine::PlatformEvent::Kind::KeyUp, {}, 0, key});
    }
    bool InState(const char* state) const {
        return panel->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName(
            state);
    }
    // The state is checked before each frame, so a panel already in it costs no frame. The result
    // is false when maxFrames have passed without reaching it.
    bool RunUntil(const char* state, int maxFrames = 60) {
        for (int i = 0; i < maxFrames && !InState(state); ++i) Step();
        return InState(state);
    }
    GameObject* Find(const std::string& name) const { return rt->activeScene().Find(name); }
    engine::Slider* SliderOf(const char* name) const {
        return Find(name)->GetComponent<engine::Slider>();
    }
    engine::AudioSource* Music() const {
        return Find("Music")->GetComponent<engine::AudioSource>();
    }
    int Count(const std::string& name) const {
        return testing_support::CountNamed(rt->activeScene(), name);
    }
    // With the default fallback, an absent key comes back as kNotStored, which lets a test tell
    // "nothing stored" from a stored 0.
    static int Stored(const char* key, int otherwise = kNotStored) {
        return engine::PlayerPrefs::GetInt(key, otherwise);
    }

    // Members are destroyed in reverse order, so the runtime goes while the log capture, the prefs
    // and the content folder still exist. Keep rt declared after these three.
    testing_support::TempContent content;
    testing_support::ScopedPrefs prefs;
    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> rt;
    AudioManager* audio = nullptr;
    GameObject* panel = nullptr;
    UISettingsMenu* menu = nullptr;
};

struct LanguageCase {
    const char* name;
    int stored;  // kNotStored: nothing stored yet
    bool next;
    // The index expected after press 1, press 2 and so on; its length is also the number of
    // presses made.
    std::vector<int> afterEachPress;
};

class UISettingsLanguageTest : public UISettingsMenuTest,
                               public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(UISettingsLanguageTest, EachPressStepsAndStoresTheLanguageWrappingAtBothEnds) {
    const LanguageCase& c = GetParam();
    if (c.stored != kNotStored) engine::PlayerPrefs::SetInt("SystemLanguage", c.stored);
    Load();
    Open();
    for (size_t i = 0; i < c.afterEachPress.size(); ++i) {
        c.next ? menu->PressNextLanguageButton() : menu->PressPreviousLanguageButton();
        EXPECT_EQ(menu->CurrentLanguageIndex(), c.afterEachPress[i]) << "press " << i + 1;
        // Read after each press and not at the end, so a panel that stored its language only on
        // closing would fail.
        EXPECT_EQ(Stored("SystemLanguage"), c.afterEachPress[i])
            << "stored at once, press " << i + 1;
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

// The indices run from 0 to 4. Next from 4 gives 0 and previous from 0 gives 4. With nothing
// stored the first press gives 1, so the panel starts from 0, and the lists of six presses go
// round once and one step beyond.
INSTANTIATE_TEST_SUITE_P(
    Steps, UISettingsLanguageTest,
    ::testing::Values(LanguageCase{"NextFromNothingStored", kNotStored, true, {1, 2, 3, 4, 0, 1}},
                      LanguageCase{
                          "PreviousFromEnglishWrapsToKorean", 0, false, {4, 3, 2, 1, 0, 4}},
                      LanguageCase{"NextFromKoreanWrapsToEnglish", 4, true, {0}},
                      LanguageCase{"PreviousFromJapanese", 3, false, {2, 1}}),
    testing_support::CaseName());

TEST_F(UISettingsMenuTest, AStoredLanguageOutsideTheFiveStepsOnFromEnglishWithOneErrorLine) {
    engine::PlayerPrefs::SetInt("SystemLanguage", -7);
    Load();
    Open();
    EXPECT_EQ(testing_support::ErrorsMentioning(log, "\"SystemLanguage\" -7 names no language"), 1);
    // The damaged -7 counts as index 0, so this step gives 1. The two steps back below give 0 and
    // then 4, which shows that wrapping works from the repaired value as well.
    menu->PressNextLanguageButton();
    EXPECT_EQ(Stored("SystemLanguage"), 1) << "never a second value that names no language";
    menu->PressPreviousLanguageButton();
    menu->PressPreviousLanguageButton();
    EXPECT_EQ(Stored("SystemLanguage"), 4);
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(UISettingsMenuTest, TheLanguageIsReadWhenThePanelFirstOpensAndThenStepsItsOwnCopy) {
    engine::PlayerPrefs::SetInt("SystemLanguage", 2);
    Load();
    Open();
    // The panel has already taken 2 as its own copy, so this write is ignored and then
    // overwritten: the press stores 2 + 1 = 3, where reading the store again would have given 1.
    engine::PlayerPrefs::SetInt("SystemLanguage", 0);
    menu->PressNextLanguageButton();
    EXPECT_EQ(Stored("SystemLanguage"), 3);
}

struct VolumeCase {
    const char* name;
    float sliderValue;
    int stored;
};

class UISettingsVolumeTest : public UISettingsMenuTest,
                             public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(UISettingsVolumeTest, SliderValueIsStoredToTheNearestPercentWithHalvesToEven) {
    const VolumeCase& c = GetParam();
    Load();
    OpenAndRest();
    // With nothing stored the sliders open at 100, and no case uses that value, so each SetValue
    // is a real change and reaches the panel's methods.
    SliderOf("MusicSlider")->SetValue(c.sliderValue);
    SliderOf("SoundSlider")->SetValue(c.sliderValue);
    EXPECT_EQ(Stored("MusicVolume"), c.stored);
    EXPECT_EQ(Stored("SoundVolume"), c.stored);
    // The store holds whole percentages and the audio manager reports fractions: a slider at 37.5
    // stores 38 and gives 0.38. The comparison uses the rounded number, so passing on the raw
    // slider value would fail.
    EXPECT_FLOAT_EQ(audio->MusicVolume(), c.stored * 0.01f);
    EXPECT_FLOAT_EQ(audio->SoundVolume(), c.stored * 0.01f);
    EXPECT_FLOAT_EQ(Music()->volume(), c.stored * 0.01f) << "the playing music follows at once";
    EXPECT_EQ(log.ErrorCount(), 0);
}

// The values ending in .5 are exact in binary, so they are true ties. A tie goes to the even
// neighbour: 36.5 to 36 and 0.5 to 0, where rounding halves up would give 37 and 1. The two values
// just beside a half show that other fractions go to the nearest number.
INSTANTIATE_TEST_SUITE_P(Rounding, UISettingsVolumeTest,
                         ::testing::Values(VolumeCase{"HalfAboveOddGoesUp", 37.5f, 38},
                                           VolumeCase{"HalfAboveEvenGoesDown", 36.5f, 36},
                                           VolumeCase{"HalfAboveZeroGoesToZero", 0.5f, 0},
                                           VolumeCase{"HalfAboveOneGoesToTwo", 1.5f, 2},
                                           VolumeCase{"HalfBelowTheTopGoesToTheTop", 99.5f, 100},
                                           VolumeCase{"JustAboveAHalf", 36.51f, 37},
                                           VolumeCase{"JustBelowAHalf", 37.49f, 37},
                                           VolumeCase{"WholeValue", 64.0f, 64},
                                           VolumeCase{"Silent", 0.0f, 0}),
                         testing_support::CaseName());

TEST_F(UISettingsMenuTest, PlayingMusicFollowsTheMusicSliderInTheSameFrame) {
    Load();
    // Starts the music with a fade of no length. After one frame it plays at full volume, the
    // level for an empty store, so the drop to 0.25 below can come only from the slider.
    audio->BGM()->FadeIn(0);
    Step();
    ASSERT_TRUE(Music()->isPlaying());
    ASSERT_FLOAT_EQ(Music()->volume(), 1.0f);
    OpenAndRest();
    SliderOf("MusicSlider")->SetValue(25);
    EXPECT_FLOAT_EQ(Music()->volume(), 0.25f) << "before any further frame";
    Step(30);
    EXPECT_FLOAT_EQ(Music()->volume(), 0.25f);
    EXPECT_TRUE(Music()->isPlaying());
    SliderOf("SoundSlider")->SetValue(10);
    EXPECT_FLOAT_EQ(Music()->volume(), 0.25f) << "the sound slider leaves the music alone";
}

struct OpeningCase {
    const char* name;
    int storedMusic, storedSound;  // kNotStored: nothing stored
    float musicSlider, soundSlider;
    int errors;
};

class UISettingsOpeningTest : public UISettingsMenuTest,
                              public ::testing::WithParamInterface<OpeningCase> {};

// Placing the sliders at their stored values must not run their change events, since those would
// write the prefs and spawn a sample.
TEST_P(UISettingsOpeningTest, SlidersOpenAtTheStoredPercentagesAndChangeNothing) {
    const OpeningCase& c = GetParam();
    if (c.storedMusic != kNotStored) engine::PlayerPrefs::SetInt("MusicVolume", c.storedMusic);
    if (c.storedSound != kNotStored) engine::PlayerPrefs::SetInt("SoundVolume", c.storedSound);
    Load();
    Open();
    EXPECT_FLOAT_EQ(SliderOf("MusicSlider")->value(), c.musicSlider);
    EXPECT_FLOAT_EQ(SliderOf("SoundSlider")->value(), c.soundSlider);
    // The expected value is the one put in before, kNotStored included. An absent key must stay
    // absent, and a damaged 250 must stay 250 even though the slider shows 100.
    EXPECT_EQ(Stored("MusicVolume"), c.storedMusic) << "opening stores nothing";
    EXPECT_EQ(Stored("SoundVolume"), c.storedSound);
    EXPECT_EQ(Count("VolumeSample"), 0) << "and plays no sample";
    EXPECT_EQ(log.ErrorCount(), c.errors);
}

// In the damaged case 250 opens as 100 and -5 as 0, with one error line for each, hence the 2.
INSTANTIATE_TEST_SUITE_P(
    Stored, UISettingsOpeningTest,
    ::testing::Values(OpeningCase{"NothingStoredIsFullVolume", kNotStored, kNotStored, 100, 100, 0},
                      OpeningCase{"Full", 100, 100, 100, 100, 0},
                      OpeningCase{"Partial", 40, 75, 40, 75, 0},
                      OpeningCase{"Silent", 0, 0, 0, 0, 0},
                      OpeningCase{"DamagedStoreIsClampedWithAnErrorLineEach", 250, -5, 100, 0, 2}),
    testing_support::CaseName());

TEST_F(UISettingsMenuTest, ASoundChangePlaysOneSampleAtTheNewVolumeAtATime) {
    Load();
    OpenAndRest();
    SliderOf("SoundSlider")->SetValue(30);
    ASSERT_EQ(Count("VolumeSample"), 1);
    // The sample gets one frame to take up the sound volume before it is read; 30 percent then
    // reads as 0.3.
    Step();
    auto* sample = Find("VolumeSample")->GetComponent<engine::AudioSource>();
    EXPECT_FLOAT_EQ(sample->volume(), 0.3f);
    EXPECT_TRUE(sample->isPlaying());
    EXPECT_EQ(sample->gameObject().transform().position(), engine::Vector3());
    // Three more changes while the first sample is still playing, as a drag would make them; the
    // count must stay at 1.
    for (float v : {31.f, 32.f, 33.f}) SliderOf("SoundSlider")->SetValue(v);
    EXPECT_EQ(Count("VolumeSample"), 1) << "a drag does not pile samples up";
    Step(30);
    ASSERT_FALSE(sample->isPlaying());
    SliderOf("SoundSlider")->SetValue(60);
    // The finished sample is still in the scene and is counted too, so 2 means that one new sample
    // was added, not two.
    EXPECT_EQ(Count("VolumeSample"), 2) << "the next change after the sample ended plays one";
    EXPECT_EQ(Stored("SoundVolume"), 60);
}

struct BackKeyCase {
    const char* name;
    const char* key;
    // False sends the key one frame after opening, while the opening animation still runs.
    bool rested;
    bool screenOpenOver;
    bool closes;
};

class UISettingsBackKeyTest : public UISettingsMenuTest,
                              public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(UISettingsBackKeyTest, BackKeyClosesThePanelOnlyFromItsStandbyState) {
    const BackKeyCase& c = GetParam();
    Load();
    c.rested ? OpenAndRest() : Open();
    // An active entry of the panel's _subMenuList keeps the back key from closing the panel,
    // although its animator rests in standby.
    if (c.screenOpenOver) Find("About")->SetActive(true);
    Key(c.key);
    EXPECT_EQ(InState("SettingsMenu_Return"), c.closes);
    EXPECT_EQ(Count("ButtonSound"), c.closes ? 1 : 0) << "the sound goes with the key's effect";
    // Outlasts the 0.2 s return clip, whose last event calls DeactiveSettingsMenu. In the cases
    // that must not close, the same frames would reveal a close that came late.
    Step(30);
    EXPECT_EQ(panel->activeSelf(), !c.closes) << "the return animation deactivated the panel";
    EXPECT_EQ(log.ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, UISettingsBackKeyTest,
    ::testing::Values(BackKeyCase{"EscapeInStandby", "Escape", true, false, true},
                      BackKeyCase{"MenuKeyInStandby", "Menu", true, false, true},
                      BackKeyCase{"WhileOpening", "Escape", false, false, false},
                      BackKeyCase{"WithAScreenOpenOverIt", "Escape", true, true, false}),
    testing_support::CaseName());

TEST_F(UISettingsMenuTest, AClosedPanelOpensAgainFromItsOpeningWithItsSliders) {
    engine::PlayerPrefs::SetInt("MusicVolume", 40);
    Load();
    OpenAndRest();
    menu->PressReturnButton();
    Step(30);
    ASSERT_FALSE(panel->activeSelf());
    Open();
    // The animator was left in SettingsMenu_Return. Activating the panel again has to start it
    // from the opening state, or the panel would never come to rest for its keys.
    EXPECT_TRUE(InState("SettingsMenu_In"));
    EXPECT_TRUE(RunUntil(kStandby));
    EXPECT_FLOAT_EQ(SliderOf("MusicSlider")->value(), 40);
}

TEST_F(UISettingsMenuTest, TutorialButtonLeadsThroughItsAnimationToTheTutorial) {
    Load();
    OpenAndRest();
    menu->PressTutorialButton();
    // The tutorial clip ends after about 12 frames and its event then asks for the scene; the
    // remaining frames leave room for the load. The Menu scene is gone afterwards, so the checks
    // use the runtime and the log and no longer the panel or menu pointers.
    Step(20);
    EXPECT_EQ(rt->activeScene().name(), "Tutorial");
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(UISettingsMenuTest, WithoutATutorialSceneThePanelOpensAgainForAnotherChoice) {
    // Both the scene list and the scene file lose the tutorial, and this has to happen before Load
    // starts the runtime.
    WriteProject(false);
    std::filesystem::remove(content.Root() + "/scenes/Tutorial.json");
    Load();
    OpenAndRest();
    menu->PressTutorialButton();
    Step(20);
    EXPECT_EQ(rt->activeScene().name(), "Menu");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(RunUntil(kStandby)) << "usable again";
    // The failed load is noted once at the Info level, so a project without a tutorial is not
    // treated as an error.
    EXPECT_EQ(
        testing_support::LinesMentioning(log, "'Tutorial' did not load", engine::LogLevel::Info)
            .size(),
        1u);
}

// Puts the component alone in the scene with no reference set, then calls its methods in turn.
// Each missing piece must give one error line that names it, and the calls that follow must still
// work.
TEST_F(UISettingsMenuTest, MissingPiecesAreReportedAndNothingBreaks) {
    content.Write("scenes/Menu.json", R"({"objects": [
        {"name": "Settings", "id": "settings", "components": [{"type": "UISettingsMenu"}]}]})");
    // Load is not used here because it requires an AudioManager, which this scene leaves out on
    // purpose. The panel pointer stays null, so helpers that use it, such as InState, cannot be
    // called in this test.
    rt = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.contentRoot = content.Root()});
    ASSERT_TRUE(rt->LoadSceneNow("Menu"));
    menu = Find("Settings")->GetComponent<UISettingsMenu>();
    Step();
    menu->SetMusicVolume();
    menu->SetSoundVolume();
    menu->SpawnSoundVolumeSFX();
    menu->PressReturnButton();
    menu->DeactiveSettingsMenu();
    EXPECT_EQ(testing_support::ErrorsMentioning(log, "no AudioManager in the scene"), 1);
    EXPECT_EQ(testing_support::ErrorsMentioning(log, "_musicVolumeSlider is not set"), 1);
    EXPECT_EQ(testing_support::ErrorsMentioning(log, "_soundVolumeSlider is not set"), 1);
    EXPECT_EQ(testing_support::ErrorsMentioning(log, "no _soundVolumeSFX to play"), 1);
    EXPECT_EQ(
        testing_support::ErrorsMentioning(log, "no _animator for the trigger \"ReturnButton\""), 1);
    EXPECT_EQ(testing_support::ErrorsMentioning(log, "_settingsMenu is not set"), 1);
}

}  // namespace
