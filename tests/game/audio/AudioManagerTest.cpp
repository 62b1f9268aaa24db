/*
 * Tests the music and sound side of the game: volumes read from the stored preferences, background
 * music fades, button sounds, and the small components that pass calls on to the one AudioManager.
 * The fixture writes a level to temporary content, and Load builds a new runtime from it and looks
 * up the manager, its background music and the music source. Because the manager reads the stored
 * percents only on creation, a test sets preferences before Load. Fades advance frame by frame, so
 * their length is checked by counting frames until the state is Standard again.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Presentation.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/audio/AnimatorMusicController.h"
#include "game/audio/AudioBackgroundMusic.h"
#include "game/audio/AudioButtonSFX.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioVolumeController.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/ScopedPrefs.h"
#include "support/TestContent.h"

using namespace Quillon::Dunmere;
using engine::AudioSource;
using BGMState = AudioBackgroundMusic::BGMState;

namespace {

// A scene like a level's: the manager, its background music on a looping
// source, built from content so that the manager's references are scene data.
class AudioManagerTest : public ::testing::Test {
protected:
    testing_support::ScopedPrefs prefs;
    testing_support::TempContent content{"audio-manager"};
    std::unique_ptr<engine::Runtime> rt;
    // These three point into the scene that rt holds. Load sets them anew, so pointers copied
    // before a second Load must not be used after it.
    AudioManager* manager = nullptr;
    AudioBackgroundMusic* bgm = nullptr;
    AudioSource* music = nullptr;

    // Only writes the content. Loading is left to each test, so that stored volumes and log
    // captures can be in place before the manager is created.
    void SetUp() override {
        content.Write("project.json", R"({"scenes": ["Level"]})");
        content.Write(
            "templates/Click.json",
            R"({"name": "ClickSound", "components": [{"type": "AudioSource", "loop": false}]})");
        content.Write("scenes/Level.json", R"({"objects": [
            {"name": "Audio", "transform": {"position": [3, 4]}, "components": [
                {"type": "AudioManager", "_bgm": {"ref": "bgm", "component": "AudioBackgroundMusic"},
                 "_buttonSFX": {"template": "templates/Click.json"}}]},
            {"name": "BGM", "id": "bgm", "components": [
                {"type": "AudioSource", "loop": true, "volume": 0},
                {"type": "AudioBackgroundMusic", "_audio": {"ref": "bgm", "component": "AudioSource"}}]}
        ]})");
    }
    // The time scale is global and outlives the runtime, so a test that stops the clock would
    // otherwise stop it for the tests after it.
    void TearDown() override { engine::Time::SetTimeScale(1); }

    void Load() {
        rt = std::make_unique<engine::Runtime>(
            engine::RuntimeOptions{.contentRoot = content.Root()});
        engine::InstallPresentation(*rt);
        ASSERT_TRUE(rt->LoadSceneNow("Level"));
        manager = AudioManager::Instance();
        ASSERT_NE(manager, nullptr);
        bgm = manager->BGM();
        ASSERT_NE(bgm, nullptr);
        music = rt->activeScene().Find("BGM")->GetComponent<AudioSource>();
        // A silent clip made in memory gives the source something to play without a sound file.
        clip = engine::AudioClip::Silence("loop", 8);
        music->SetClip(clip.get());
    }
    // Frames until the fade ends (at most `limit`).
    int FramesToFinish(int limit = 1000) {
        // Counts from 1, so the result is the number of frames run, including the one that ended
        // the fade. A fade that does not end gives -1 and fails the comparison instead of hanging
        // the test.
        for (int i = 1; i <= limit; ++i) {
            rt->Frame(1 / 60.f);
            if (bgm->State() == BGMState::Standard) return i;
        }
        return -1;
    }
    std::unique_ptr<engine::AudioClip> clip;
};

TEST_F(AudioManagerTest, VolumesComeFromStoredPercentsWithFullVolumeByDefault) {
    Load();
    EXPECT_FLOAT_EQ(manager->MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(manager->SoundVolume(), 1.0f);
    engine::PlayerPrefs::SetInt("MusicVolume", 40);
    engine::PlayerPrefs::SetInt("SoundVolume", 75);
    // The stored values have changed to 40 and 75, but the manager takes no notice of them until
    // the second Load creates a new one, which turns them into 0.4 and 0.75.
    manager->SetMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(manager->MusicVolume(), 0.2f) << "read only on creation";
    Load();
    EXPECT_FLOAT_EQ(manager->MusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(manager->SoundVolume(), 0.75f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MusicVolume"), 40) << "setting a volume stores nothing";
}

// A stored percent, the volume it must give, and whether reading it must log an error.
struct StoredVolumeCase {
    const char* name;
    int stored;
    float volume;
    bool reported;
};

class AudioStoredVolumeTest : public AudioManagerTest,
                              public ::testing::WithParamInterface<StoredVolumeCase> {};

TEST_P(AudioStoredVolumeTest, AStoredPercentOutsideTheRangeIsClampedWithOneErrorLineEach) {
    const StoredVolumeCase& c = GetParam();
    engine::PlayerPrefs::SetInt("MusicVolume", c.stored);
    engine::PlayerPrefs::SetInt("SoundVolume", c.stored);
    // The capture must exist before Load, because the errors are logged while the manager is being
    // created.
    engine::LogCapture log;
    Load();
    EXPECT_FLOAT_EQ(manager->MusicVolume(), c.volume);
    EXPECT_FLOAT_EQ(manager->SoundVolume(), c.volume);
    // Both keys hold the same bad number, and each is reported once: two lines in all.
    EXPECT_EQ(log.ErrorCount(), c.reported ? 2 : 0);
    if (c.reported) {
        EXPECT_EQ(testing_support::ErrorsMentioning(log, "the stored \"MusicVolume\" " +
                                                             std::to_string(c.stored) +
                                                             " is not a volume of 0 to 100"),
                  1);
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MusicVolume"), c.stored) << "the store is left as it is";
}

// 0 and 100 are the ends of the valid range and pass without a report. 101 is the first value
// above it, and 250 and -5 show that clamping goes to the nearer end.
INSTANTIATE_TEST_SUITE_P(Store, AudioStoredVolumeTest,
                         ::testing::Values(StoredVolumeCase{"Silent", 0, 0, false},
                                           StoredVolumeCase{"Full", 100, 1, false},
                                           StoredVolumeCase{"AboveFull", 250, 1, true},
                                           StoredVolumeCase{"JustAboveFull", 101, 1, true},
                                           StoredVolumeCase{"Negative", -5, 0, true}),
                         testing_support::CaseName());

// One fade with its starting point and its expected end. The music volume is the level a fade-in
// rises to, and the text in "what" is printed if the case fails.
struct FadeCase {
    const char* name;
    const char* what;
    bool fadeIn;
    float musicVolume;
    float startVolume;
    float fadeTime;
    int frames;  // frames of 1/60 s until the fade ends
    float endVolume;
};

class AudioFadeTest : public AudioManagerTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(AudioFadeTest, FadeEndsOnTheExpectedFrameAtTheExpectedVolume) {
    const FadeCase& c = GetParam();
    Load();
    manager->SetMusicVolume(c.musicVolume);
    // Set on the source directly, so a fade can begin at a level that differs from the manager's
    // music volume.
    music->SetVolume(c.startVolume);
    c.fadeIn ? bgm->FadeIn(c.fadeTime) : bgm->FadeOut(c.fadeTime);
    EXPECT_EQ(FramesToFinish(), c.frames) << c.what;
    EXPECT_FLOAT_EQ(music->volume(), c.endVolume) << c.what;
    EXPECT_GE(bgm->FadeTime(), 0.01f);
}

// A fade time of 0.01 s is shorter than one frame of 1/60 s, so those cases end in frame 1. The
// full fade-in needs 0.5 * 60 = 30 frames. The full fade-out loses 1/30 a frame: after 28 frames
// the volume is about 0.067, after 29 about 0.033, which is below 0.05, so it ends there and is
// set to 0.
INSTANTIATE_TEST_SUITE_P(
    Fades, AudioFadeTest,
    ::testing::Values(
        FadeCase{"FadeInOfNoTime", "fade time 0 is 0.01 s", true, 1, 0, 0, 1, 1},
        FadeCase{"FadeInOfNegativeTime", "a negative fade time is 0.01 s", true, 1, 0, -3, 1, 1},
        FadeCase{"FadeOutOfNoTime", "fade-out with fade time 0", false, 1, 1, 0, 1, 0},
        FadeCase{"FadeInToSilence", "music volume 0 ends a fade-in at once", true, 0, 0, 2, 1, 0},
        FadeCase{"FadeOutFromNearSilence", "music volume 0.04 ends a fade-out at once", false,
                 0.04f, 0.04f, 2, 1, 0},
        FadeCase{"FadeInFromAbove", "a fade-in from above is clamped and ends", true, 0.5f, 1, 2, 1,
                 0.5f},
        FadeCase{"FullFadeIn", "a full fade-in takes the fade time", true, 1, 0, 0.5f, 30, 1},
        FadeCase{"FullFadeOut", "a fade-out stops at 0.05", false, 1, 1, 0.5f, 29, 0}),
    testing_support::CaseName());

TEST_F(AudioManagerTest, FadesRunInUnscaledTimeWhileTheClockIsStopped) {
    Load();
    engine::Time::SetTimeScale(0);
    bgm->FadeIn(0.5f);
    // The same 30 frames as the full fade-in with the clock running.
    EXPECT_EQ(FramesToFinish(), 30);
}

TEST_F(AudioManagerTest, FadeInSwitchesADisabledSourceOnAndAFinishedFadeOutKeepsItPlaying) {
    Load();
    music->SetEnabled(false);
    EXPECT_FALSE(music->isPlaying());
    bgm->FadeIn(0);
    EXPECT_TRUE(music->enabled());
    EXPECT_TRUE(music->isPlaying()) << "the music source starts when switched on";
    // The result is not needed; the call just runs the fade to its end before the next one begins.
    FramesToFinish();
    bgm->FadeOut(0);
    FramesToFinish();
    // Reaching volume 0 must neither switch the source off nor stop it: the music goes on
    // silently.
    EXPECT_TRUE(music->enabled());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0);
}

TEST_F(AudioManagerTest, ANewFadeReplacesTheRunningOne) {
    Load();
    bgm->FadeIn(1);
    rt->RunFrames(30);
    // 30 frames are half of a 1 s fade, so the volume is near 0.5.
    float halfway = music->volume();
    EXPECT_NEAR(halfway, 0.5f, 0.02f);
    bgm->FadeOut(1);
    rt->Frame(1 / 60.f);
    // The fade-out has to go on from the current volume. Starting again from full volume would
    // give about 0.98 after one frame, which is above the halfway value.
    EXPECT_LT(music->volume(), halfway);
    EXPECT_EQ(bgm->State(), BGMState::FadeOut);
}

TEST_F(AudioManagerTest, ButtonSoundIsACopyOfTheTemplateAtTheManager) {
    Load();
    AudioButtonSFX* forwarder = rt->CreateGameObject("Btn")->AddComponent<AudioButtonSFX>();
    forwarder->SpawnButtonSFX();
    engine::GameObject* copy = rt->activeScene().Find("ClickSound");
    ASSERT_NE(copy, nullptr);
    // The button object has no position of its own set, so (3, 4, 0) can only come from the
    // manager's transform.
    EXPECT_EQ(copy->transform().position(), engine::Vector3(3, 4, 0));
    EXPECT_EQ(copy->transform().eulerAngles(), engine::Vector3());
}

TEST_F(AudioManagerTest, AnimationEventsFadeThroughTheRegisteredOperations) {
    Load();
    auto* animated = rt->CreateGameObject("Menu")->AddComponent<AnimatorMusicController>();
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find("AnimatorMusicController");
    ASSERT_NE(type, nullptr);
    // Calls the operations by name with a float argument, through the type registry, so the test
    // also covers their registration and not just the methods.
    ASSERT_TRUE(type->CallOperation(*animated, "FadeInBGM", engine::Argument::Float(2)));
    EXPECT_EQ(bgm->State(), BGMState::FadeIn);
    EXPECT_FLOAT_EQ(bgm->FadeTime(), 2);
    ASSERT_TRUE(type->CallOperation(*animated, "FadeOutBGM", engine::Argument::Float(1)));
    EXPECT_EQ(bgm->State(), BGMState::FadeOut);
}

TEST_F(AudioManagerTest, VolumeControllerAppliesItsVolumeOnceOnFirstActivation) {
    engine::PlayerPrefs::SetInt("MusicVolume", 30);
    engine::PlayerPrefs::SetInt("SoundVolume", 60);
    Load();
    struct Case {
        AudioType type;
        float expected;
    };
    for (Case c : {Case{AudioType::Music, 0.3f}, Case{AudioType::Sound, 0.6f}}) {
        engine::GameObject* go = rt->CreateGameObject("Speaker");
        auto* source = go->AddComponent<AudioSource>();
        auto* controller = go->AddComponent<AudioVolumeController>();
        // The type and the source must be set before the first frame, since that is when the
        // controller applies its volume, once.
        controller->Configure(c.type, source);
        rt->Frame(1 / 60.f);
        EXPECT_FLOAT_EQ(source->volume(), c.expected);
        manager->SetMusicVolume(0.9f);
        manager->SetSoundVolume(0.9f);
        rt->Frame(1 / 60.f);
        EXPECT_FLOAT_EQ(source->volume(), c.expected) << "later changes do not reach the source";
        // Puts the manager back to the loaded values, because the next pass expects 0.6 for a new
        // controller and would otherwise read 0.9.
        manager->SetMusicVolume(0.3f);
        manager->SetSoundVolume(0.6f);
    }
}

TEST_F(AudioManagerTest, MisuseIsReportedAndNothingBreaks) {
    Load();
    engine::LogCapture log;
    rt->CreateGameObject("Second")->AddComponent<AudioManager>();
    rt->Frame(1 / 60.f);
    EXPECT_EQ(log.Count("Unique Instance Error"), 1);
    // The manager from the level has a button template, the second one has none. The error about
    // the missing template shows that Instance() now returns the second, although it was reported
    // as a duplicate.
    AudioManager::Instance()->SpawnButtonSFX();
    EXPECT_TRUE(testing_support::ErrorsMentioning(log, "no button sound template") == 1);

    auto* orphan = rt->CreateGameObject("Orphan")->AddComponent<AudioBackgroundMusic>();
    orphan->FadeIn(1);
    EXPECT_TRUE(testing_support::ErrorsMentioning(log, "no audio source to fade") == 1);
    // Without a source the fade must not begin, so the state stays Standard instead of remaining
    // in a fade that cannot end.
    EXPECT_EQ(orphan->State(), BGMState::Standard);
}

// Uses a bare runtime and no level, so no manager is created. Two of the three errors come from
// direct calls; the volume controller reports its own when the frame activates it.
TEST(AudioWithoutManagerTest, ForwardersReportTheMissingManager) {
    engine::Runtime rt;
    rt.CreateEmptyScene("T");
    engine::LogCapture log;
    engine::GameObject* go = rt.CreateGameObject("Menu");
    go->AddComponent<AudioButtonSFX>()->SpawnButtonSFX();
    go->AddComponent<AnimatorMusicController>()->FadeInBGM(1);
    go->AddComponent<AudioVolumeController>();
    rt.Frame(1 / 60.f);
    EXPECT_EQ(testing_support::ErrorsMentioning(log, "there is no AudioManager"), 3);
}

}  // namespace
