/*
 * Calls the step methods of the tutorial's controllers and checks what happens to the current
 * character, its spawn point, its ride on a tile and the objects of a step. A test builds a
 * TutorialLevel, usually asks IdlePlayer for a character and then calls the controllers on it.
 * Time moves only through the level's helpers, with 0.02 seconds for one physics step, so ride
 * distances can be worked out exactly. Position and ride steps need a current character, whereas
 * the double jump lock may be set before one exists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/level/GameCore.h"
#include "game/player/PlayerMoveController.h"
#include "game/tutorial/TutorialController_Old.h"
#include "game/tutorial/TutorialObjectController.h"
#include "game/tutorial/TutorialPlayerController.h"
#include "game/tutorial/TutorialRigidbodySyncTargetMovement.h"
#include "game/tutorial/UITutorialFlagMenu.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/ScopedPrefs.h"
#include "support/TutorialLevel.h"

using namespace Quillon::Dunmere;
using testing_support::TutorialLevel;
using States = PlayerMoveController::States;

namespace {

class TutorialPlayerControlTest : public ::testing::Test {
protected:
    testing_support::ScopedPrefs prefs;
    engine::LogCapture log;
};

// Asks the core for the current character on every call, so it still works after a respawn. There
// must be a character, as the pointer is not checked.
float PlayerX(const TutorialLevel& level) {
    return level.Core().CurrentPlayer()->transform().position().x;
}

// Measures the movement of four physics steps one by one. The first gives 0 and the other three
// give 1 each, so the rider ends one tile step behind.
TEST_F(TutorialPlayerControlTest, TheRiderFollowsATileOnePhysicsStepBehind) {
    TutorialLevel level;
    level.IdlePlayer();
    level.Find("Tile")->SetActive(true);  // one unit to the right every physics step
    level.PlayerControl().SyncPlayerMovementWithTile(0);
    std::vector<float> moves;
    for (int tick = 0; tick < 4; ++tick) {
        const float before = PlayerX(level);
        // Exactly one physics step, so each entry in moves belongs to a single step of the tile.
        level.Seconds(0.02f);
        moves.push_back(PlayerX(level) - before);
    }
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_NEAR(moves[0], 0, 1e-3) << "the first step moves nothing";
    for (int tick = 1; tick < 4; ++tick) EXPECT_NEAR(moves[tick], 1, 1e-3) << tick;
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(TutorialPlayerControlTest, ARunningRiderMovesByItsOwnRunAndTheTileTogether) {
    // The text starts with a comma because it is added after the level's own objects.
    TutorialLevel level(R"(,
        {"name": "SlowTile", "id": "slowTile", "components": [{"type": "TickMover", "_step": 0.05}]})");
    PlayerMoveController& player = level.IdlePlayer();
    level.Tap();
    level.Seconds(0.5f);  // up to full speed
    ASSERT_EQ(player.CurrentState(), States::Move);
    const float start = PlayerX(level);
    level.Seconds(0.2f);
    // The distance of 0.2 seconds at full speed without a tile, used below as the measure for the
    // run alone.
    const float running = PlayerX(level) - start;
    level.Find("SlowTile")->SetActive(true);
    // The rider is put together by hand, with the character's body and this test's own tile,
    // instead of through an index into the level's tile list.
    auto* rider = player.gameObject().AddComponent<TutorialRigidbodySyncTargetMovement>();
    rider->SetRigidBody(player.PlayerRigidbody());
    rider->SetTarget(&level.Find("SlowTile")->transform());
    level.Seconds(0.04f);  // the first step carries nothing
    const float carried = PlayerX(level);
    level.Seconds(0.2f);
    // 0.2 seconds are 10 physics steps, so the tile adds 10 * 0.05 = 0.5 to the run. The tolerance
    // of 0.02 is less than one tile step, so a single step lost or counted twice fails.
    EXPECT_NEAR(PlayerX(level) - carried, running + 10 * 0.05f, 0.02f);
}

TEST_F(TutorialPlayerControlTest, RemovingTheRiderTwiceFindsItGoneTheSecondTime) {
    TutorialLevel level;
    PlayerMoveController& player = level.IdlePlayer();
    level.PlayerControl().SyncPlayerMovementWithTile(0);
    // Makes sure there is a rider to remove; without it the two calls below would prove nothing.
    ASSERT_NE(level.PlayerControl().CurrentSyncController(), nullptr);
    level.PlayerControl().DestroyCurrentSyncController();
    // Called with no time in between, so the controller must already have let go of the rider when
    // the first call returns.
    level.PlayerControl().DestroyCurrentSyncController();
    level.Seconds(0.1f);
    EXPECT_EQ(player.GetComponent<TutorialRigidbodySyncTargetMovement>(), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0);
}

// The angle is kept in the range of a full turn: -90 + 360 = 270. It goes to the character's own
// angle, while the object's rotation stays at 0.
TEST_F(TutorialPlayerControlTest, APlaceTurnedByMinusNinetyGivesTheAngle270) {
    TutorialLevel level;
    PlayerMoveController& player = level.IdlePlayer();
    level.PlayerControl().SetCurrentPlayerPosition(1);
    EXPECT_FLOAT_EQ(player.CurrentAngle(), 270);
    const engine::Vector3 at = player.transform().position();
    EXPECT_NEAR(at.x, -6, 1e-4);
    EXPECT_NEAR(at.y, 2, 1e-4);
    EXPECT_NEAR(player.transform().eulerAngles().z, 0, 1e-4) << "the object itself is not turned";
    engine::GameObject* spark = level.Find("Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_NEAR(spark->transform().position().x, -6, 1e-4) << "the teleport effect where it went";
    level.OldTutorial().SetCurrentPlayerTransform(0);
    EXPECT_FLOAT_EQ(player.CurrentAngle(), 30) << "the earlier controller places the same way";
    // One effect from each placement, so the earlier controller's teleport made a second one.
    EXPECT_EQ(level.CountObjects("Spark"), 2);
}

TEST_F(TutorialPlayerControlTest, TheNextSpawnStartsWhereTheSpawnPointWasMoved) {
    TutorialLevel level;
    level.IdlePlayer();
    // The living character is not meant to move; the new place counts from the next spawn on.
    level.PlayerControl().SetSpawnPointPosition(0);
    level.KillPlayer();
    // Relies on the core having no current character once KillPlayer returns. Otherwise the wait
    // would end at once on the old one and the position read would be the wrong one.
    level.Until([&] { return level.Core().CurrentPlayer() != nullptr; }, 2);
    EXPECT_NEAR(PlayerX(level), 1, 1e-4);
}

TEST_F(TutorialPlayerControlTest, StateSpeedAndTheDoubleJumpLockReachTheCurrentCharacter) {
    TutorialLevel level;
    PlayerMoveController& player = level.IdlePlayer();
    level.PlayerControl().LockCurrentPlayerDoubleJump();
    EXPECT_TRUE(player.DoubleJumpLock());
    EXPECT_FALSE(player.CanDoubleJump());
    level.PlayerControl().UnlockCurrentPlayerDoubleJump();
    EXPECT_TRUE(player.CanDoubleJump());
    level.PlayerControl().SetCurrentPlayerMoveSpeed(3);
    // The state is set after the speed, so this also checks that entering Move keeps the 3 instead
    // of putting back a default.
    level.PlayerControl().SetCurrentPlayerState(States::Move);
    EXPECT_EQ(player.CurrentState(), States::Move);
    EXPECT_FLOAT_EQ(player.MoveSpeed(), 3);
    // A negative speed is stored as it is. Reverse stays false, so direction can't be read from
    // the sign of the speed alone.
    level.OldTutorial().SetCurrentPlayerMoveSpeed(-4);
    level.OldTutorial().SetCurrentPlayerStateAsMove();
    EXPECT_FLOAT_EQ(player.MoveSpeed(), -4);
    EXPECT_FALSE(player.Reverse()) << "a set speed is no reversal";
}

TEST_F(TutorialPlayerControlTest, TheClickPanelAndStepObjectsSwitchByIndex) {
    TutorialLevel level;
    level.Objects().DeactiveClickPanel();
    EXPECT_FALSE(level.Find("ClickPanel")->activeSelf());
    level.Objects().ActiveClickPanel();
    EXPECT_TRUE(level.Find("ClickPanel")->activeSelf());
    level.Objects().ActiveObjectByIndex(0);
    EXPECT_TRUE(level.Find("StepObject")->activeSelf());
    // The earlier controller switches the same StepObject that was turned on through the newer
    // one, so index 0 means the same object in both lists.
    level.OldTutorial().DeactiveTutorialObject(0);
    EXPECT_FALSE(level.Find("StepObject")->activeSelf());
    level.OldTutorial().SpawnSucceedSFX();
    // Stops before the next line uses the pointer if no sound object was made.
    ASSERT_NE(level.Find("PortalSound"), nullptr);
    EXPECT_EQ(level.Find("PortalSound")->transform().position().x, 0) << "at the world origin";
}

// The callers act when their object is switched on or off, and _isFlagHint picks which of the two
// hints they control.
TEST_F(TutorialPlayerControlTest, EachHintShowsExactlyWhileItsLastCallerIsActive) {
    TutorialLevel level(R"(,
        {"name": "PlantStepA", "active": false,
         "components": [{"type": "UITutorialFlagHintCaller", "_isFlagHint": true}]},
        {"name": "PlantStepB", "active": false,
         "components": [{"type": "UITutorialFlagHintCaller", "_isFlagHint": true}]},
        {"name": "BreakStep", "active": false,
         "components": [{"type": "UITutorialFlagHintCaller", "_isFlagHint": false}]})");
    engine::GameObject* flagHint = level.Find("FlagHint");
    engine::GameObject* destroyHint = level.Find("DestroyFlagHint");
    level.Find("PlantStepA")->SetActive(true);
    level.Find("PlantStepB")->SetActive(true);
    EXPECT_TRUE(flagHint->activeSelf());
    EXPECT_FALSE(destroyHint->activeSelf());
    // There is no count of active callers: a caller that goes inactive hides its hint, even if it
    // was not the last one to show it. Steps that overlap must allow for that.
    level.Find("PlantStepA")->SetActive(false);
    EXPECT_FALSE(flagHint->activeSelf()) << "hidden, though PlantStepB is still active";
    level.Find("BreakStep")->SetActive(true);
    EXPECT_TRUE(destroyHint->activeSelf());
    level.Find("BreakStep")->SetActive(false);
    EXPECT_FALSE(destroyHint->activeSelf());
    EXPECT_EQ(log.ErrorCount(), 0);
}

// Differs from TutorialController, where the stray component is removed: here the level's own menu
// keeps its component and a single message is logged.
TEST_F(TutorialPlayerControlTest, ASecondFlagHintMenuSaysSoAndStays) {
    TutorialLevel level(R"(,
        {"name": "SecondHints", "components": [{"type": "UITutorialFlagMenu"}]})");
    level.Seconds(0.02f);
    EXPECT_EQ(log.Count("Unique Instance Error"), 1);
    EXPECT_NE(level.Find("FlagHints")->GetComponent<UITutorialFlagMenu>(), nullptr);
}

// Step data that points outside a list, or a step with no character: one
// line naming the component and the list, and nothing happens.
struct BadStepCase {
    const char* name;
    // Gets the level as an argument because the level is built inside the test, after the table of
    // cases.
    std::function<void(TutorialLevel&)> call;
    // Part of the expected log line. Some rows give the list size as well, others only the index
    // and the list's name.
    const char* says;
};

class BadStepTest : public TutorialPlayerControlTest,
                    public ::testing::WithParamInterface<BadStepCase> {};

// One matching line and one error in total mean that the expected line is the only error. The
// unchanged position and the missing Spark show that the step stopped before moving the character
// or making the effect.
TEST_P(BadStepTest, LogsOneLineAndChangesNothing) {
    TutorialLevel level;
    level.IdlePlayer();
    // Kept as a copy, since the character's transform may change during the call.
    const engine::Vector3 before = level.Core().CurrentPlayer()->transform().position();
    GetParam().call(level);
    level.Seconds(0.02f);
    EXPECT_EQ(testing_support::LinesMentioning(log, GetParam().says).size(), 1u);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_NEAR(level.Core().CurrentPlayer()->transform().position().x, before.x, 1e-4);
    EXPECT_EQ(level.CountObjects("Spark"), 0);
}

// The first two rows sit right at the edges: index 2 is the first one past a list of size 2, and
// -1 is the first one below zero.
INSTANTIATE_TEST_SUITE_P(
    Steps, BadStepTest,
    ::testing::Values(
        BadStepCase{"PlaceBeyondTheList",
                    [](TutorialLevel& l) { l.PlayerControl().SetCurrentPlayerPosition(2); },
                    "index 2 is outside _playerPositionList (size 2)"},
        BadStepCase{"SpawnPointBelowZero",
                    [](TutorialLevel& l) { l.PlayerControl().SetSpawnPointPosition(-1); },
                    "index -1 is outside _spawnPositionList (size 1)"},
        BadStepCase{"RideAMissingTile",
                    [](TutorialLevel& l) { l.PlayerControl().SyncPlayerMovementWithTile(4); },
                    "index 4 is outside _tileReferenceList"},
        BadStepCase{"ShowAMissingObject",
                    [](TutorialLevel& l) { l.Objects().ActiveObjectByIndex(7); },
                    "index 7 is outside _objectList"},
        BadStepCase{"EarlierPlaceBeyondTheList",
                    [](TutorialLevel& l) { l.OldTutorial().SetCurrentPlayerTransform(9); },
                    "index 9 is outside _tutorialPlayerTransformList"},
        BadStepCase{"NoSuchState",
                    [](TutorialLevel& l) {
                        // The cast makes a value with no state component behind it, which the log
                        // calls unknown. The state in use must survive it.
                        l.PlayerControl().SetCurrentPlayerState(static_cast<States>(42));
                    },
                    "no state component for unknown"}),
    testing_support::CaseName());

// IdlePlayer is left out on purpose, so there is no character yet. Index 0 is valid for both
// lists, which leaves the missing character as the only reason to refuse.
TEST_F(TutorialPlayerControlTest, StepsBeforeTheFirstSpawnSayThereIsNoCharacter) {
    TutorialLevel level;
    level.PlayerControl().SetCurrentPlayerPosition(0);
    level.PlayerControl().SyncPlayerMovementWithTile(0);
    EXPECT_EQ(testing_support::LinesMentioning(log, "no current player").size(), 2u);
    // A ride refused for lack of a character must not leave a half-made rider behind.
    EXPECT_EQ(level.PlayerControl().CurrentSyncController(), nullptr);
}

// A retry or a death between the lock and the next spawn leaves no character
// to lock for a moment; the lock is a rule of the step, so the next one has it.
TEST_F(TutorialPlayerControlTest, TheDoubleJumpLockHoldsForCharactersSpawnedLater) {
    TutorialLevel level;
    level.PlayerControl().LockCurrentPlayerDoubleJump();
    // There may be no controller before the first spawn, so null is accepted. If one exists
    // already, it must have the lock.
    EXPECT_TRUE(level.Controller() == nullptr || level.Controller()->DoubleJumpLock());
    level.IdlePlayer();
    EXPECT_TRUE(level.Controller()->DoubleJumpLock()) << "the first character";
    level.KillPlayer();
    level.Until([&] { return level.Core().CurrentPlayer() != nullptr; }, 2);
    // The wait above may end by running out of time, so the pointer is checked before it is used.
    ASSERT_NE(level.Controller(), nullptr);
    EXPECT_TRUE(level.Controller()->DoubleJumpLock()) << "a respawned character";
    level.PlayerControl().UnlockCurrentPlayerDoubleJump();
    // Unlocking reaches the character already in play, not just those spawned later.
    EXPECT_FALSE(level.Controller()->DoubleJumpLock());
    // Locking without a character is a normal case and logs nothing, unlike placing it or starting
    // a ride.
    EXPECT_TRUE(testing_support::LinesMentioning(log, "no current player").empty());
}

}  // namespace
