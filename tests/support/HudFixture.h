// A level scene for the HUD and menu tests: the shipped HUD tree (read from
// its template and placed in the scene as a level author does), the time,
// score and audio managers, and a main menu and next level to leave to.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/level/GameCore.h"
#include "game/level/ScoreManager.h"
#include "game/level/TimeManager.h"
#include "game/ui/levelmenus/UIGameMenuManager.h"
#include "support/ScopedPrefs.h"
#include "support/TestContent.h"

namespace testing_support {

class HudFixture : public ::testing::Test {
protected:
    // With `realPlayer` the level spawns the shipped player template on a floor,
    // else a stand-in that only carries a PlayerInfoManager.
    explicit HudFixture(bool realPlayer = false);
    ~HudFixture() override;

    // Loads the level scene; a non-empty profile is stored as "DeviceModelType" first.
    void LoadLevel(const std::string& deviceProfile = "");
    // Runs the level's spawn sequence until the pause button exists, as at a level's start.
    void PlayUntilPauseButton();
    void Step(int frames = 1) { rt->RunFrames(frames, 1.0f / 60.0f); }
    // Pushes a key press for the next frame and runs that frame.
    void PressKey(const char* key);
    void SendApplicationPause(bool paused);
    // Runs frames until `animator` rests in `state`; false when it never does.
    bool RunUntilState(engine::Animator& animator, const std::string& state, int maxFrames = 240);
    // Stops time and shows a menu as the level controller does at the end of an attempt.
    void ShowEndMenu(engine::GameObject* menu, engine::GameObject* background = nullptr);

    engine::GameObject* Find(const std::string& name) const;
    // Clicks the button at `path` below `root` ("Window/RetryPage/YesButton"); false when it
    // is missing, hidden or not interactable.
    bool Click(engine::GameObject* root, const std::string& path);
    engine::Animator* AnimatorOf(engine::GameObject* menu) const;
    int ButtonSounds() const;
    int ErrorsContaining(const std::string& part) const;
    std::string ActiveSceneName() const;

    TempContent content{"hud"};
    ScopedPrefs prefs;
    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> rt;
    Quillon::Dunmere::UIGameMenuManager* menus = nullptr;
    Quillon::Dunmere::TimeManager* time = nullptr;
    Quillon::Dunmere::ScoreManager* score = nullptr;
    Quillon::Dunmere::GameCore* core = nullptr;
    int recovered = 0;

private:
    void WriteContent() const;
    bool _realPlayer = false;
};

}  // namespace testing_support
