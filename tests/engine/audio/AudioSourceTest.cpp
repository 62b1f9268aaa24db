/*
 * Checks when a source starts and stops playing, how its volume is limited, and how clips are
 * loaded and missing ones reported. The fixture supplies a silent half-second clip on an inactive
 * object, and a test activates that object when it wants playback to begin. The loading tests use
 * no fixture: they ask the audio module directly or load a scene from temporary content.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Presentation.h"
#include "support/LogMatch.h"
#include "support/TestContent.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

// Runs on the silent backend, which keeps time by unscaled frame time, so
// one-shot sounds end on a deterministic frame.
class AudioSourceTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    // The fixture owns this clip and the source is handed a raw pointer to it.
    std::unique_ptr<AudioClip> halfSecond = AudioClip::Silence("half", 0.5f);
    AudioSource* source = nullptr;
    void SetUp() override {
        rt.CreateEmptyScene("T");
        engine::InstallPresentation(rt);
        engine::GameObject* go = rt.CreateGameObject("Speaker");
        // The object is inactive before the source is added, so the source cannot start playing
        // before it has a clip and a test activates it.
        go->SetActive(false);
        source = go->AddComponent<AudioSource>();
        source->SetClip(halfSecond.get());
    }
};

TEST_F(AudioSourceTest, PlaysOnEnableAndStopsOnDisable) {
    source->gameObject().SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // Play-on-awake is switched off while the source is disabled, so enabling it again must leave
    // it silent.
    source->SetPlayOnAwake(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotEndsAfterItsLengthWhileALoopGoesOn) {
    source->gameObject().SetActive(true);
    // At 60 frames a second, 29 frames are 0.483 seconds and 31 are 0.517. The exact end at frame
    // 30 is avoided, where rounding could decide the result.
    rt.RunFrames(29);
    EXPECT_TRUE(source->isPlaying());
    rt.RunFrames(2);
    EXPECT_FALSE(source->isPlaying());
    source->SetLoop(true);
    source->Play();
    // About two seconds, four times the clip's length.
    rt.RunFrames(120);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndPlayingWithoutAClipIsReported) {
    source->SetVolume(1.7f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->SetVolume(-1);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    source->SetClip(nullptr);
    engine::LogCapture log;
    source->Play();
    EXPECT_TRUE(testing_support::ErrorsMentioning(log, "has no clip") == 1);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioClipTest, GeneratedSoundsLoadWithTheirLength) {
    engine::Runtime rt;
    std::string error;
    AudioClip* click = engine::AudioModule::Get().LoadClip("sounds/ButtonClick.wav", error);
    ASSERT_NE(click, nullptr) << error;
    EXPECT_NEAR(click->length(), 0.07f, 0.005f);
    // Comparing pointers shows that the second request returns the same clip object, not an equal
    // copy.
    EXPECT_EQ(engine::AudioModule::Get().LoadClip("sounds/ButtonClick.wav", error), click)
        << "loaded once";
    EXPECT_EQ(engine::AudioModule::Get().LoadClip("sounds/Missing.wav", error), nullptr);
    EXPECT_NE(error.find("Missing.wav"), std::string::npos);
}

TEST(AudioClipTest, ASceneNamingAMissingSoundIsAContentError) {
    testing_support::TempContent content("audio-clip-field");
    content.Write("project.json", R"({"scenes": ["S"]})");
    content.Write(
        "scenes/S.json",
        R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "clip": "sounds/Nope.wav"}]}]})");
    engine::Runtime rt({.contentRoot = content.Root()});
    std::vector<engine::ContentError> errors;
    engine::LogCapture quiet;
    EXPECT_FALSE(rt.LoadSceneNow("S", &errors));
    // An assertion that ends the test, because errors[0] is read next. The expected path points at
    // the "clip" field of the object's first component.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].ToString().find("/components/0/clip"), std::string::npos)
        << errors[0].ToString();
}

}  // namespace
