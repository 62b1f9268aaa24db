/*
 * Drives the tutorial controllers and checks what they change elsewhere: usage events, step
 * machines, input, the pause button, music and stored progress. The first fixture leaves it to the
 * tests to build a small TutorialLevel, while the second adds a controller to a loaded HUD level.
 * Usage events are read from one static record, so a test that compares the whole list depends on
 * when it was last cleared. Changes of state or scene show only after time has been stepped, which
 * is why tests step between a call and its check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/UsageEvents.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioBackgroundMusic.h"
#include "game/audio/AudioManager.h"
#include "game/input/InputManager.h"
#include "game/player/PlayerMoveController.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialController_Old.h"
#include "support/HudFixture.h"
#include "support/LogMatch.h"
#include "support/ScopedPrefs.h"
#include "support/TutorialLevel.h"

using namespace Quillon::Dunmere;
using engine::PlayerPrefs;
using testing_support::TutorialLevel;

namespace {

// Joins kind and data with a space, giving lines such as tutorial_step {"step":1}, so one
// comparison covers kind, data and order.
std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const auto& e : engine::UsageEvents::Recorded()) out.push_back(e.kind + " " + e.data);
    return out;
}

// Preferences and log capture are members, so they exist before a test builds its level and
// outlive it.
class TutorialControllerTest : public ::testing::Test {
protected:
    testing_support::ScopedPrefs prefs;
    engine::LogCapture log;
};

TEST_F(TutorialControllerTest, ThreeTriggersRecordStepsOneTwoThreeAndWalkTheStepMachine) {
    TutorialLevel level;
    level.Seconds(0.1f);
    std::vector<std::string> states;
    for (int i = 0; i < 3; ++i) {
        level.Tutorial().SetNextTrigger();
        // Lets the state machine take the trigger before its state is read. Three triggers in a
        // row without this would not show the steps between.
        level.Seconds(0.02f);
        states.push_back(level.StateOf("Tutorial"));
    }
    EXPECT_EQ(states, (std::vector<std::string>{"Step1", "Step2", "Step3"}));
    // The start event comes first although the test made no call for it; the controller records it
    // when it starts.
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            R"(tutorial_start {"tutorial_id":"TutorialStart"})",
                            R"(tutorial_step {"step":1})", R"(tutorial_step {"step":2})",
                            R"(tutorial_step {"step":3})"}));
    EXPECT_EQ(level.StateOf("Title"), "Step0") << "the title and the tiles have their own calls";
    level.Tutorial().SetTitleNextTrigger();
    level.Tutorial().SetTileNextTrigger();
    level.Seconds(0.02f);
    EXPECT_EQ(level.StateOf("Title"), "Step1");
    EXPECT_EQ(level.StateOf("Tiles"), "Step1");
    // One start and three steps make 4, so the title and tile triggers added nothing.
    EXPECT_EQ(Events().size(), 4u) << "only steps are counted";
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(TutorialControllerTest, ASecondControllerNamesItsObjectAndGoesButStillRecordsTheStart) {
    TutorialLevel level(R"(,
        {"name": "SecondTutorial", "components": [{"type": "TutorialController"}]})");
    level.Seconds(0.02f);
    // The one created last holds the slot, so the scene's first one is the stray.
    EXPECT_EQ(testing_support::LinesMentioning(log, "is not unique one"),
              std::vector<std::string>{"Tutorialis not unique one"});
    // Only the component is removed. The object is still found, otherwise this line would go
    // through a null pointer.
    EXPECT_EQ(level.Find("Tutorial")->GetComponent<TutorialController>(), nullptr);
    EXPECT_EQ(TutorialController::Instance(),
              level.Find("SecondTutorial")->GetComponent<TutorialController>());
    // Two equal start events: the stray controller records its own before it goes.
    EXPECT_EQ(Events(),
              (std::vector<std::string>(2, R"(tutorial_start {"tutorial_id":"TutorialStart"})")));
}

// Brings the character from Move to Charge with a held press, turns that press into a drag, then
// lets ClearInput release it. A release after a drag cancels the charge, so the character ends in
// Idle.
TEST_F(TutorialControllerTest, ClearInputReleasesThePressAndTheDragDistanceReachesTheInput) {
    TutorialLevel level;
    PlayerMoveController& player = level.IdlePlayer();
    level.Tap();
    level.Until([&] { return player.CurrentState() == PlayerMoveController::States::Move; }, 1);
    level.Input().ClickDown();
    level.Seconds(0.1f);
    // The release means something only out of Charge, so the test stops here if the press did not
    // get that far.
    ASSERT_EQ(player.CurrentState(), PlayerMoveController::States::Charge);
    level.Tutorial().SetDragDistance(-1);  // every held frame is a drag now
    level.Seconds(0.02f);
    level.Tutorial().ClearInput();
    level.Seconds(0.02f);
    EXPECT_FALSE(level.Input().ClickPanel());
    EXPECT_EQ(player.CurrentState(), PlayerMoveController::States::Idle)
        << "released after a drag: cancelled";
    EXPECT_EQ(level.Menus().CountOf("CreateFlagMenu"), 1);
}

// The tutorial inside the shipped HUD, with a real pause button and a main menu to go to.
class TutorialHudTest : public testing_support::HudFixture {
protected:
    // The order matters. The preference is reset after the load, and the events are cleared before
    // the controller is added, so its start event is the first one recorded. The last step lets
    // the controller start.
    void SetUp() override {
        LoadLevel();
        // The stand-in level is the catalogue's first; a first run has nothing stored.
        PlayerPrefs::SetInt("LastPlayedLevel", 0);
        engine::UsageEvents::ClearRecorded();
        tutorial = rt->CreateGameObject("Tutorial")->AddComponent<TutorialController>();
        Step();
    }
    TutorialController* tutorial = nullptr;
};

// A call made without a button is not remembered: the button that appears later is usable until
// the method is called again.
TEST_F(TutorialHudTest, DisablingThePauseButtonBeforeItExistsChangesNothing) {
    ASSERT_EQ(menus->CurrentPauseButton(), nullptr);
    tutorial->DisablePauseMenuButton();
    PlayUntilPauseButton();
    EXPECT_TRUE(menus->CurrentPauseButton()->interactable()) << "the new button is usable";
    tutorial->DisablePauseMenuButton();
    EXPECT_FALSE(menus->CurrentPauseButton()->interactable());
    EXPECT_EQ(ErrorsContaining(""), 0);
}

TEST_F(TutorialHudTest, CompletingStoresThePlayedPageThenLeavesForTheMainMenu) {
    tutorial->TutorialCompleted();
    // Read before the next step, so the page must be stored by the call itself and not by the
    // scene change that follows.
    EXPECT_EQ(PlayerPrefs::GetInt("LastPlayedLevel", 0), 1) << "stored with the request";
    EXPECT_EQ(ActiveSceneName(), "HudLevel") << "the load waits for the next frame";
    EXPECT_EQ(Events().back(), R"(tutorial_complete {"tutorial_id":"TutorialComplete"})");
    Step();
    EXPECT_EQ(ActiveSceneName(), "MainMenu");
    EXPECT_EQ(PlayerPrefs::GetInt("LastPlayedLevel", 0), 1);
    EXPECT_EQ(ErrorsContaining(""), 0);
}

TEST_F(TutorialHudTest, ASkipAloneOnlyRecordsItself) {
    tutorial->TutorialIsSkiped();
    Step(2);
    // SetUp stored 0 and the default here is -1, so 0 shows that the value is still there and
    // unchanged, not merely missing.
    EXPECT_EQ(PlayerPrefs::GetInt("LastPlayedLevel", -1), 0);
    EXPECT_EQ(ActiveSceneName(), "HudLevel");
    EXPECT_EQ(Events(),
              (std::vector<std::string>{R"(tutorial_start {"tutorial_id":"TutorialStart"})",
                                        R"(tutorial_skip {"tutorial_id":"TutorialSkip"})"}));
}

TEST_F(TutorialHudTest, TheMusicFadesOutOverOneSecond) {
    // No step follows, so the fade has to begin within the call.
    tutorial->FadeOutBGM();
    const AudioBackgroundMusic* music = AudioManager::Instance()->BGM();
    EXPECT_EQ(music->State(), AudioBackgroundMusic::BGMState::FadeOut);
    EXPECT_FLOAT_EQ(music->FadeTime(), 1.0f);
}

TEST_F(TutorialHudTest, TheEarlierControllerStoresAndLeavesWithoutAnEvent) {
    auto* old = rt->CreateGameObject("OldTutorial")->AddComponent<TutorialController_Old>();
    // Cleared again because the fixture's own controller has already recorded its start; what
    // remains afterwards can only come from the earlier controller or the scene change.
    engine::UsageEvents::ClearRecorded();
    old->TutorialCompleted();
    EXPECT_EQ(PlayerPrefs::GetInt("LastPlayedLevel", 0), 1);
    Step();
    EXPECT_EQ(ActiveSceneName(), "MainMenu");
    EXPECT_TRUE(Events().empty());
}

}  // namespace
