/*
 * Drives a real animator through a menu clip and checks that its timed events reach the background
 * music. The clip's events carry a function name and an argument, AnimatorMusicController on the
 * same object receives them, and AudioManager's music changes its fade state. The fixture loads
 * the scene first, because the test takes the music from the manager's instance.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/audio/AnimatorMusicController.h"
#include "game/audio/AudioBackgroundMusic.h"
#include "game/audio/AudioManager.h"
#include "support/AnimatorFixture.h"
#include "support/ScopedPrefs.h"

using namespace Quillon::Dunmere;

namespace {

// A menu animation whose events fade the music: in at 0.105 s, out at 0.505 s.
constexpr const char* kMenu = R"({
  "clips": {"Open": {"length": 1, "events": [
      {"time": 0.105, "function": "FadeInBGM", "arg": 0.25},
      {"time": 0.505, "function": "FadeOutBGM", "arg": 2}]}},
  "layers": [{"states": [{"name": "Open", "clip": "Open"}]}]
})";

class AnimatorMusicControllerTest : public testing_support::AnimatorFixture {
protected:
    testing_support::ScopedPrefs prefs;
    void SetUp() override {
        content.Write("scenes/Menu.json", R"({"objects": [
            {"name": "Audio", "components": [
                {"type": "AudioManager", "_bgm": {"ref": "bgm", "component": "AudioBackgroundMusic"}}]},
            {"name": "BGM", "id": "bgm", "components": [
                {"type": "AudioSource", "loop": true, "volume": 0},
                {"type": "AudioBackgroundMusic", "_audio": {"ref": "bgm", "component": "AudioSource"}}]}]})");
        ASSERT_TRUE(rt.LoadSceneNow("Menu"));
    }
    // The time scale is global to the engine, so a test that stops the clock must not leave it
    // stopped for the next one.
    void TearDown() override { engine::Time::SetTimeScale(1); }
};

TEST_F(AnimatorMusicControllerTest, AnimationEventsFadeTheMusicWhileTimeIsStopped) {
    engine::Animator* menu = Make("MusicMenu", kMenu);
    menu->gameObject().AddComponent<AnimatorMusicController>();
    menu->SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
    engine::Time::SetTimeScale(0);
    AudioBackgroundMusic* bgm = AudioManager::Instance()->BGM();
    // The event at 0.105 s must fall between the sixth and seventh step, as it does with 1/60 s
    // frames: 0.1 s, then about 0.117 s.
    Step(6);
    EXPECT_EQ(bgm->State(), AudioBackgroundMusic::BGMState::Standard);
    Step(1);
    EXPECT_EQ(bgm->State(), AudioBackgroundMusic::BGMState::FadeIn);
    EXPECT_FLOAT_EQ(bgm->FadeTime(), 0.25f);
    // This makes 31 steps in all, just past 0.505 s.
    Step(24);
    EXPECT_EQ(bgm->State(), AudioBackgroundMusic::BGMState::FadeOut);
    EXPECT_FLOAT_EQ(bgm->FadeTime(), 2.0f);
}

}  // namespace
