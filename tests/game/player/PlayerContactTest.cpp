/*
 * Runs a player into tagged trigger boxes, out of the level and along plain ground in a simulated
 * world, and checks the states, speeds, deaths and goal arrivals that follow. The fixture holds
 * one world and a death counter; its runner helper lays the floor, hooks up the counter and taps
 * to start the run, so a test mostly adds what lies in the path. Probes take the place of the
 * level controller and of portals and merely count calls. The last two tests drive the controller
 * directly, for the material that goes with a state and the bookkeeping of a reversal. Step counts
 * convert to time at 0.02 s a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/ContentCache.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/services/UsageEvents.h"
#include "game/contracts/IGameCore.h"
#include "game/contracts/IPortal.h"
#include "game/player/PlayerCollisionManager.h"
#include "game/player/PlayerInfoManager.h"
#include "support/PlayerWorld.h"
#include "support/ScopedPrefs.h"

using engine::Vector2;
using Quillon::Dunmere::IGameCore;
using Quillon::Dunmere::IPortal;
using Quillon::Dunmere::PlayerCollisionManager;
using Quillon::Dunmere::PlayerInfoManager;
using Quillon::Dunmere::PlayerMoveController;
using testing_support::PlayerWorld;
using States = PlayerMoveController::States;

namespace {

// Stands in for the level controller: counts goal arrivals.
class LevelProbe : public engine::Component, public IGameCore {
public:
    // A count rather than a flag, so a second arrival would show; a value above zero also turns
    // the reported game state to End.
    int atGoal = 0;
    engine::Ref<PlayerInfoManager> player;
    // Binding makes the probe the current game core while it lives, and OnDestroy undoes it, so a
    // later world or a test that wants no level controller does not find a dead one.
    void Awake() override { BindCurrent(this); }
    void OnDestroy() override { ReleaseCurrent(this); }
    GameState CurrentGameState() const override {
        return atGoal ? GameState::End : GameState::Playing;
    }
    PlayerInfoManager* CurrentPlayerInfo() const override { return player.Get(); }
    void PlayerAtGoal() override { ++atGoal; }
};

// Counts uses and leaves the player where it is, so using a portal does not disturb the rest of
// the run.
class PortalProbe : public engine::Component, public IPortal {
public:
    int used = 0;
    void UsePortal(PlayerMoveController&) override { ++used; }
};

struct Deaths {
    int count = 0;
    void Watch(PlayerMoveController& p) {
        // The handler captures this, so the counter must stay at the same address while the player
        // can still die.
        p.GetComponent<PlayerInfoManager>()->PlayerDeadAction.Add(&p, [this] { ++count; });
    }
};

// Adds one per recorded event whose data contains the name, however often it occurs there; a
// longer name that contains this one counts too.
int CountUsage(const std::string& name) {
    int n = 0;
    for (const auto& e : engine::UsageEvents::Recorded())
        n += e.data.find(name) != std::string::npos;
    return n;
}

class PlayerContact : public ::testing::Test {
protected:
    // A running player on a floor from x = -9 to 9, moving right from x = -5.
    PlayerMoveController& Runner() {
        // The top of the floor is at -1 + 0.5 = -0.5, under a player centred at y = 0. The counter
        // is hooked up before the tap, so it is listening when the run starts.
        w.Box("Floor", {0, -1}, {18, 1});
        auto& p = w.IdlePlayer({-5, 0});
        deaths.Watch(p);
        w.Tap();
        return p;
    }
    // Declared ahead of the world, so it is constructed first and destroyed last and covers the
    // world's whole life.
    testing_support::ScopedPrefs prefs;
    PlayerWorld w;
    Deaths deaths;
};

TEST_F(PlayerContact, ADeathColliderKillsOnceAndLeavesTheStateAlone) {
    w.Box("Spikes", {-2, 0}, {0.5f, 1}, "DeathCollider", "StageObject", true);
    auto& p = Runner();
    ASSERT_GT(w.StepUntil([&] { return deaths.count > 0; }, 150), 0);
    EXPECT_EQ(p.CurrentState(), States::Move) << "death does not change the state";
    // The state is still Move, so these 0.4 s give a repeated contact the chance to count a second
    // death.
    w.Steps(20);
    EXPECT_EQ(deaths.count, 1);
    EXPECT_EQ(CountUsage("PlayerDead"), 1);
}

TEST_F(PlayerContact, LeavingTheLevelAreaCountsAsOneDeath) {
    // Nothing below: a jump with no force falls out of the bottom of the level.
    w.Box("Ledge", {8, 10}, {2, 1});
    auto& p = w.IdlePlayer({0, 0});
    deaths.Watch(p);
    // Without a run speed the player should drop straight down and leave through the bottom, which
    // the height below -17 confirms.
    p.SetCurrentMoveSpeed(0);
    p.SetCurrentState(States::Jump);
    ASSERT_GT(w.StepUntil([&] { return deaths.count > 0; }, 400), 0);
    EXPECT_LT(w.PlayerPosition().y, -17.0f);
    w.Steps(30);
    EXPECT_EQ(deaths.count, 1) << "one death per departure";
}

TEST_F(PlayerContact, TheGoalFreezesThePlayerAndTellsTheLevelController) {
    auto* level = w.Rt().CreateGameObject("Level")->AddComponent<LevelProbe>();
    w.Box("Goal", {-2, 0}, {0.5f, 1}, "GoalCollider", "StageObject", true);
    auto& p = Runner();
    ASSERT_GT(w.StepUntil([&] { return p.CurrentState() == States::Freeze; }, 150), 0);
    EXPECT_EQ(level->atGoal, 1);
    // Taken at the moment of the freeze, so the tap and the 0.4 s after it would show up as a
    // distance if the run started again.
    Vector2 frozen = w.PlayerPosition();
    w.Tap();
    w.Steps(20);
    EXPECT_EQ(p.CurrentState(), States::Freeze) << "no input leaves Freeze";
    EXPECT_NEAR(Vector2::Distance(w.PlayerPosition(), frozen), 0.0f, 1e-3f);
}

// No LevelProbe is created here, so the goal has nobody to tell; that costs a log line but must
// not stop the freeze.
TEST_F(PlayerContact, AGoalWithoutALevelControllerLogsAndStillFreezes) {
    engine::LogCapture log;
    w.Box("Goal", {-2, 0}, {0.5f, 1}, "GoalCollider", "StageObject", true);
    auto& p = Runner();
    ASSERT_GT(w.StepUntil([&] { return p.CurrentState() == States::Freeze; }, 150), 0);
    EXPECT_TRUE(log.Contains("PlayerInfoManager: no GameCore in the scene to complete the level"));
}

// Both boxes of a pair cover the same place, so their contacts begin in the same step and the
// outcome has to come from the rank of the tags.
TEST_F(PlayerContact, InOneStepTheGoalWinsOverDeathAndDeathOverAPortal) {
    struct Case {
        const char* first;
        const char* second;
        int goals, deaths, portals;
    };
    // Rows give the two tags, then the expected goals, deaths and portal uses. A zero means the
    // lower-ranked contact was dropped altogether, since the run goes on long enough for a delayed
    // one to count.
    const Case cases[] = {{"GoalCollider", "DeathCollider", 1, 0, 0},
                          {"DeathCollider", "PortalCollider", 0, 1, 0},
                          {"PortalCollider", "Untagged", 0, 0, 1}};
    for (const Case& c : cases) {
        engine::UsageEvents::ClearRecorded();
        PlayerWorld world;
        auto* level = world.Rt().CreateGameObject("Level")->AddComponent<LevelProbe>();
        world.Box("Floor", {0, -1}, {18, 1});
        engine::GameObject* a = world.Box("A", {-2, 0}, {0.5f, 1}, c.first, "StageObject", true);
        engine::GameObject* b = world.Box("B", {-2, 0}, {0.5f, 1}, c.second, "StageObject", true);
        // Both boxes get a probe and the uses are summed, so the check does not depend on which
        // box has the portal tag: 0 + 0 for the death pair, 1 + 0 for the last row.
        auto* portalA = a->AddComponent<PortalProbe>();
        auto* portalB = b->AddComponent<PortalProbe>();
        auto& p = world.IdlePlayer({-5, 0});
        Deaths d;
        d.Watch(p);
        world.Tap();
        world.Steps(120);
        EXPECT_EQ(level->atGoal, c.goals) << c.first << "+" << c.second;
        EXPECT_EQ(d.count, c.deaths) << c.first << "+" << c.second;
        EXPECT_EQ(portalA->used + portalB->used, c.portals) << c.first << "+" << c.second;
    }
}

TEST_F(PlayerContact, AReverseColliderTurnsOnceUntilAnotherContactOrAJump) {
    w.Box("Turn", {0, 0}, {0.4f, 1}, "ReverseCollider", "StageObject", true);
    auto& p = Runner();
    float speed = p.MoveSpeed();
    ASSERT_GT(w.StepUntil([&] { return p.Reverse(); }, 150), 0);
    EXPECT_FLOAT_EQ(p.MoveSpeed(), -speed);
    // Turned back by hand, it crosses the same collider again without turning.
    w.Steps(10);
    // At about 0.12 units a step, the 10 steps took it some 1.2 units back, clear of the box. The
    // 40 that follow cover about 4.8 units, enough to pass right through, so the second contact
    // really takes place.
    p.ReverseMovement();
    EXPECT_FALSE(p.Reverse());
    w.Steps(40);
    EXPECT_FALSE(p.Reverse()) << "the same collider twice in a row reverses once";
    // A jump forgets the last contact, so the collider turns the player again.
    p.ReverseMovement();
    // The turn by hand has it heading left with Reverse() true, so a turn by the collider shows as
    // false and as the original speed.
    p.SetCurrentState(States::Jump);
    ASSERT_GT(w.StepUntil([&] { return !p.Reverse(); }, 150), 0);
    EXPECT_FLOAT_EQ(p.MoveSpeed(), speed);
}

TEST_F(PlayerContact, ReverseIsIgnoredWhileSpawningAndWithinItsCoolDown) {
    w.Box("Floor", {0, -1}, {18, 1});
    // The box reaches 1.5 units to every side of the spawn point, so the overlap exists from the
    // start of the 0.2 s checked.
    w.Box("TurnHere", {0, 0}, {3, 3}, "ReverseCollider", "StageObject", true);
    auto& p = w.SpawnPlayer({0, 0});
    w.Steps(10);
    EXPECT_FALSE(p.Reverse()) << "a spawning player is not turned";
    // Two different reverse colliders within 0.1 s: only the first turns.
    PlayerWorld w2;
    w2.Box("Floor", {0, -1}, {18, 1});
    w2.Box("First", {-3, 0}, {0.3f, 1}, "ReverseCollider", "StageObject", true);
    w2.Box("Second", {-3, 0}, {0.3f, 1}, "ReverseCollider", "StageObject", true);
    auto& q = w2.IdlePlayer({-4.6f, 0});
    w2.Tap();
    int flips = 0;
    bool last = q.Reverse();
    for (int i = 0; i < 80; ++i) {
        w2.Steps(1);
        // The direction is sampled after each step. Two turns within one step would cancel out and
        // count 0, and a second turn in a later step would count 2, so exactly 1 rules out both.
        flips += q.Reverse() != last;
        last = q.Reverse();
    }
    EXPECT_EQ(flips, 1);
}

TEST_F(PlayerContact, GroundContactsWaitForTheCoolDownAndAreDroppedWhileCharging) {
    auto& p = Runner();
    auto* manager = p.GetComponentInChildren<PlayerCollisionManager>(true);
    std::vector<int> honoured;
    int step = 0;
    // The callback reads step by reference, so the loops below must advance this same variable; a
    // counter local to a loop would leave it recording stale numbers.
    manager->GroundedAction.Add(manager, [&] { honoured.push_back(step); });
    // Setting Move again, though already running, restarts the cool-down at a known point. Steps 0
    // to 4 cover 5 x 0.02 = 0.1 s, hence the first honoured contact at 5 or later.
    p.SetCurrentState(States::Move);
    for (step = 0; step < 10; ++step) w.Steps(1);
    ASSERT_FALSE(honoured.empty()) << "a run on the floor keeps reporting ground";
    EXPECT_GE(honoured.front(), 5) << "not within 0.1 s of the state change";
    w.Press();
    w.Steps(1);
    // Cleared after the step of the press, so contacts from before the charge are not counted
    // against it.
    honoured.clear();
    for (step = 0; step < 20; ++step) w.Steps(1);
    EXPECT_EQ(p.CurrentState(), States::Charge);
    EXPECT_TRUE(honoured.empty()) << "ignored while charging on the ground";
}

TEST(PlayerStateTable, NineSlotsWithAnEmptyDeadSlotAndMaterialsPerState) {
    PlayerWorld w;
    w.Box("Floor", {0, -1}, {18, 1});
    auto& p = w.SpawnPlayer({0, 0});
    std::vector<engine::ContentError> errors;
    // Materials are compared by pointer below, which relies on the cache handing out one shared
    // asset for a path within this world.
    auto* jumping =
        engine::ContentCache::Of(w.Rt()).LoadAsset("assets/Physics/PlayerJumping.json", errors);
    auto* standard =
        engine::ContentCache::Of(w.Rt()).LoadAsset("assets/Physics/PlayerStandard.json", errors);
    ASSERT_TRUE(errors.empty());
    EXPECT_EQ(p.CurrentState(), States::Spawn);
    EXPECT_EQ(p.PlayerRigidbody()->sharedMaterial(), jumping) << "set on creation too";
    // Spawn is checked above and Dead has no component, which leaves these seven of the nine.
    // Freeze must stay last, because the Dead check expects the player to remain in it.
    const std::pair<States, engine::DataAsset*> table[] = {
        {States::Idle, jumping},    {States::Move, standard},
        {States::Charge, standard}, {States::FloatingCharge, standard},
        {States::Jump, jumping},    {States::Landing, jumping},
        {States::Freeze, standard}};
    for (auto [state, material] : table) {
        p.SetCurrentState(state);
        EXPECT_EQ(p.CurrentState(), state);
        EXPECT_EQ(p.PlayerRigidbody()->sharedMaterial(), material)
            << PlayerMoveController::StateName(state);
    }
    engine::LogCapture log;
    p.SetCurrentState(States::Dead);
    EXPECT_EQ(p.CurrentState(), States::Freeze) << "nothing to switch to";
    EXPECT_TRUE(
        log.Contains("PlayerMoveController: no state component for Dead; staying in Freeze"));
}

TEST(PlayerStateTable, ReversalFlipsTheSpeedAndMarksOnlyATurnFromPositive) {
    PlayerWorld w;
    w.Box("Floor", {0, -1}, {18, 1});
    auto& p = w.IdlePlayer({0, 0});
    float speed = p.MoveSpeed();
    p.ReverseMovement();
    EXPECT_TRUE(p.Reverse());
    EXPECT_FLOAT_EQ(p.MoveSpeed(), -speed);
    p.ReverseMovement();
    EXPECT_FALSE(p.Reverse());
    EXPECT_FLOAT_EQ(p.MoveSpeed(), speed);
    p.SetCurrentMoveSpeed(-3);
    EXPECT_FALSE(p.Reverse()) << "setting a negative speed is no reversal";
    // Zero is not positive, so turning it round must leave the mark off.
    p.SetCurrentMoveSpeed(0);
    p.ReverseMovement();
    EXPECT_FALSE(p.Reverse());
    // The spawn sequence hands over to Idle whatever was asked for meanwhile.
    auto& q = w.SpawnPlayer({3, 0});
    q.SetCurrentState(States::Move);
    ASSERT_GT(w.StepUntil([&] { return q.CurrentState() == States::Idle; }, 100), 0);
}

}  // namespace
