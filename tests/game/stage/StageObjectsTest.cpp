/*
 * Orbs, the goal, portals and portal hints are put into a test level as extra scene objects and
 * met by a character, or by a crate that must not count. In most tests the character is brought to
 * idle, a tap sets it running, and the level is stepped until the object has reacted. Score, game
 * state, spawned effects, usage events and the log then show what the contact set off. Portal
 * turning is also tested without a run, by calling the portal directly, and its angle rule as a
 * pure function.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/UsageEvents.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/level/GameCore.h"
#include "game/level/ScoreManager.h"
#include "game/player/PlayerMoveController.h"
#include "game/stage/Portal.h"
#include "game/stage/PortalHint.h"
#include "support/CaseName.h"
#include "support/LevelFixture.h"
#include "support/ScopedPrefs.h"

using namespace Quillon::Dunmere;
using engine::GameObject;
using engine::Vector2;
using testing_support::LevelFixture;
using States = PlayerMoveController::States;

namespace {

// Stage objects in the run of a character that starts at x = -4 on the test floor.
constexpr const char* kOrb = R"(,
    {"name": "Orb", "id": "orb", "transform": {"position": [-1, 0]}, "components": [
      {"type": "CircleCollider2D", "_radius": 0.3, "_isTrigger": true},
      {"type": "DestroyableObject"},
      {"type": "Orb", "_destroyTarget": {"ref": "orb", "component": "DestroyableObject"}},
      {"type": "CreateObjectWhenDestroyed", "_destroyType": "Used",
       "_objectTemplate": {"template": "templates/TestSpark.json"}, "_root": {"ref": "orb"}}]})";

// Like the other object strings it begins with a comma, as it is appended to a list that already
// has entries. The goal refers to its own DestroyableObject through its id, and the follow-up
// leaves a spark only for the reason Used.
constexpr const char* kGoal = R"(,
    {"name": "Goal", "id": "goal", "tag": "GoalCollider", "transform": {"position": [1, 0.5]},
     "components": [
      {"type": "BoxCollider2D", "_size": [0.6, 2], "_isTrigger": true},
      {"type": "DestroyableObject"},
      {"type": "Goal", "_destroyTarget": {"ref": "goal", "component": "DestroyableObject"}},
      {"type": "CreateObjectWhenDestroyed", "_destroyType": "Used",
       "_objectTemplate": {"template": "templates/TestSpark.json"}, "_root": {"ref": "goal"}}]})";

// `exitRotation` turns the exit's right axis, from which both the portal's angle and the landing
// point follow; `offset` is the distance from the exit at which the character lands. The entrance
// stays unturned at x = 0, in the character's way.
std::string PortalJson(float exitRotation, float offset) {
    return R"(,
    {"name": "Entrance", "id": "entrance", "tag": "PortalCollider", "transform": {"position": [0, 0.5]},
     "components": [{"type": "BoxCollider2D", "_size": [0.4, 2], "_isTrigger": true},
      {"type": "Portal", "_entranceTransform": {"ref": "entrance", "component": "Transform"},
       "_exitTransform": {"ref": "exit", "component": "Transform"}, "_offset": )" +
           std::to_string(offset) + R"(,
       "_teleportEffect": {"template": "templates/TestSpark.json"},
       "_teleportSFX": {"template": "templates/TestPortalSound.json"}}]},
    {"name": "ExitMouth", "id": "exit", "transform": {"position": [4, 3], "rotation": )" +
           std::to_string(exitRotation) + "}}";
}

// The preferences are scoped to each test, so what one test or its level stores does not reach the
// next.
class StageObjectsTest : public ::testing::Test {
protected:
    testing_support::ScopedPrefs prefs;
};

TEST_F(StageObjectsTest, AnOrbScoresTenPlaysTheGainEffectAndLeavesItsFollowUp) {
    LevelFixture level({.extraObjects = kOrb});
    level.IdlePlayer();
    level.Tap();
    engine::Ref<GameObject> orb(level.Find("Orb"));
    // Until gives a negative result when the condition is not met within the given 3 s, so a run
    // that misses the orb fails here instead of at the score.
    ASSERT_GE(level.Until([&] { return !orb; }, 3), 0) << "the run took the orb";
    EXPECT_EQ(ScoreManager::Instance()->Score(), 10);
    EXPECT_EQ(ScoreManager::Instance()->OrbCount(), 1) << "the HUD and the completed menu count it";
    EXPECT_EQ(level.CountObjects("Spark"), 1);
    GameObject* gain = level.Find("PlayerGain");
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->transform().parent()->gameObject().name(), "Body")
        << "the gain effect travels with the character";
}

// The crate starts straight above the orb and falls into its trigger. No character is asked for,
// so the crate is what the orb has to turn down, and the log has to name it.
TEST_F(StageObjectsTest, AnOrbIgnoresWhatIsNotTheCharacter) {
    engine::LogCapture log;
    LevelFixture level({.extraObjects = std::string(kOrb) + R"(,
        {"name": "Crate", "transform": {"position": [-1, 3]}, "components": [
          {"type": "Rigidbody2D", "_gravityScale": 1}, {"type": "CircleCollider2D", "_radius": 0.2}]})"});
    level.Seconds(1.5f);
    EXPECT_NE(level.Find("Orb"), nullptr);
    EXPECT_EQ(ScoreManager::Instance()->Score(), 0);
    EXPECT_TRUE(log.Contains("Orb on 'Orb': 'Crate' entered but is not the character"));
}

TEST_F(StageObjectsTest, TheGoalGoesWhenTouchedAndTheLevelIsComplete) {
    LevelFixture level({.extraObjects = kGoal});
    level.IdlePlayer();
    level.Tap();
    ASSERT_GE(level.Until([&] { return level.Find("Goal") == nullptr; }, 3), 0);
    EXPECT_EQ(level.CountObjects("Spark"), 1) << "removed with the reason Used";
    // The goal object goes at the touch itself; the level gets a few frames more to reach its end
    // state and freeze the character.
    level.Seconds(0.1f);
    EXPECT_EQ(level.Core().CurrentGameState(), GameCore::GameState::End);
    EXPECT_EQ(level.Controller()->CurrentState(), States::Freeze);
    EXPECT_EQ(engine::UsageEvents::Recorded().back().kind, "level_complete");
}

// `entrance` and `exit` are the directions of the two mouths, `angle` the signed turn in degrees,
// counter-clockwise positive.
struct AngleCase {
    const char* name;
    Vector2 entrance, exit;
    float angle;
};

class PortalAngleTest : public ::testing::TestWithParam<AngleCase> {};

// The exit is negated because a character goes into one mouth and comes out of the other. For
// ExitUp, (0, 1) becomes (0, -1), which lies a quarter turn clockwise from (1, 0): -90. Equal
// mouths give 180 rather than -180, whichever way they point.
TEST_P(PortalAngleTest, FromTheEntranceToTheNegatedExit) {
    EXPECT_NEAR(Portal::AngleBetween(GetParam().entrance, GetParam().exit), GetParam().angle, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Mouths, PortalAngleTest,
                         ::testing::Values(AngleCase{"Opposite", {1, 0}, {-1, 0}, 0},
                                           AngleCase{"Equal", {1, 0}, {1, 0}, 180},
                                           AngleCase{"EqualDown", {0, -1}, {0, -1}, 180},
                                           AngleCase{"ExitUp", {1, 0}, {0, 1}, -90},
                                           AngleCase{"ExitDown", {1, 0}, {0, -1}, 90}),
                         testing_support::CaseName());

// The exit is turned by 180, so its right axis points to -x; landing against it by 1.5 puts the
// character at 4 + 1.5 = 5.5. The mouths face opposite ways, which makes the portal's angle 0.
TEST_F(StageObjectsTest, ARunningCharacterLeavesTheExitJumping) {
    // Set before the level is built, so the preference is in place for whatever reads it at the
    // start or during the teleport.
    engine::PlayerPrefs::SetInt("TapticSupported", 1);
    engine::LogCapture log;
    LevelFixture level({.extraObjects = PortalJson(180, 1.5f)});
    PlayerMoveController& p = level.IdlePlayer();
    level.Tap();
    // The exit is at height 3 and the run is along the floor, so passing 2 marks the teleport. The
    // character may have moved on by the time this is noticed, hence the wide tolerance on x.
    ASSERT_GE(level.Until([&] { return p.Root()->position().y > 2; }, 3), 0);
    EXPECT_NEAR(p.Root()->position().x, 5.5f, 0.35f) << "in front of the exit, against its right";
    EXPECT_EQ(p.CurrentState(), States::Jump);
    EXPECT_NEAR(p.CurrentAngle(), 0, 1e-3) << "opposite mouths keep the angle";
    EXPECT_EQ(level.CountObjects("Spark"), 2) << "one left behind, one travelling along";
    // The sound stays at the entrance, x = 0, while the character is already at the exit.
    EXPECT_NEAR(level.Find("PortalSound")->transform().position().x, 0, 1e-4);
    EXPECT_EQ(log.Count("Light", engine::LogLevel::Info), 1);
}

// An exit turned by 90 has its right axis pointing up; negated it points down, -90 from the
// entrance's. UsePortal is called directly, with no tap, so the character is still idle when it
// goes through.
TEST_F(StageObjectsTest, OtherStatesKeepTheirStateAndTurnByThePortalAngle) {
    LevelFixture level({.extraObjects = PortalJson(90, 0)});
    PlayerMoveController& p = level.IdlePlayer();
    auto* portal = level.Find("Entrance")->GetComponent<Portal>();
    EXPECT_FLOAT_EQ(portal->Angle(), -90);
    portal->UsePortal(p);
    EXPECT_EQ(p.CurrentState(), States::Idle);
    EXPECT_FLOAT_EQ(p.CurrentAngle(), -90);
    EXPECT_NEAR(p.Root()->position().x, 4, 1e-4) << "offset 0: on the exit mouth";
    EXPECT_NEAR(p.Root()->position().y, 3, 1e-4);
}

// A turning portal entered upside down gives a whole turn, which is upright: a
// charge then snaps to the floor's axis, not to the ceiling's.
TEST_F(StageObjectsTest, PortalTurnsAddUpWithinAWholeTurn) {
    LevelFixture level({.extraObjects = PortalJson(90, 0)});
    PlayerMoveController& p = level.IdlePlayer();
    auto* portal = level.Find("Entrance")->GetComponent<Portal>();
    // The portal adds -90, and the sum is brought into the range above -180 up to and including
    // 180. So -90 gives 180, not -180, and -180 gives -270, which becomes 90.
    const std::pair<float, float> table[] = {{-90, 180}, {180, 90}, {-180, 90}, {170, 80}};
    for (auto [before, after] : table) {
        p.SetCurrentAngle(before);
        portal->UsePortal(p);
        EXPECT_FLOAT_EQ(p.CurrentAngle(), after) << "from " << before;
        // Starts over from the same angle, since the single pass above has already turned the
        // character.
        p.SetCurrentAngle(before);
        portal->UsePortal(p);
        portal->UsePortal(p);
        portal->UsePortal(p);
        portal->UsePortal(p);
        // The difference is wrapped because the same direction may come back under its other name:
        // from -180 the passes give 90, 0, -90 and 180, which is 360 away and wraps to 0.
        EXPECT_NEAR(engine::Mathf::WrapAngle(p.CurrentAngle() - before), 0, 1e-3)
            << "four quarter turns from " << before;
        EXPECT_LE(std::fabs(p.CurrentAngle()), 180.0f);
    }
}

// The zones reach 1.2 around x = -4 and x = 4, so x = 0 is outside both. The crate waits at height
// 5, clear of both zones, until its turn at the end. Each move is followed by 0.1 s so that the
// physics can report who entered and who left.
TEST_F(StageObjectsTest, PortalHintsGlowAtBothMouthsWhileTheCharacterIsNearEither) {
    LevelFixture level({.extraObjects = R"(,
        {"name": "ZoneA", "id": "zoneA", "transform": {"position": [-4, 0]}, "components": [
          {"type": "CircleCollider2D", "_radius": 1.2, "_isTrigger": true},
          {"type": "PortalHintCollisionProvider"}]},
        {"name": "ZoneB", "id": "zoneB", "transform": {"position": [4, 0]}, "components": [
          {"type": "CircleCollider2D", "_radius": 1.2, "_isTrigger": true},
          {"type": "PortalHintCollisionProvider"}]},
        {"name": "HintA", "id": "hintA", "components": [{"type": "ParticleSystem"}]},
        {"name": "HintB", "id": "hintB", "components": [{"type": "ParticleSystem"}]},
        {"name": "Hint", "components": [{"type": "PortalHint",
          "_collisonProviderA": {"ref": "zoneA", "component": "PortalHintCollisionProvider"},
          "_collisonProviderB": {"ref": "zoneB", "component": "PortalHintCollisionProvider"},
          "_hintParticleA": {"ref": "hintA", "component": "ParticleSystem"},
          "_hintParticleB": {"ref": "hintB", "component": "ParticleSystem"}}]},
        {"name": "Crate", "id": "crate", "transform": {"position": [0, 5]}, "components": [
          {"type": "Rigidbody2D", "_gravityScale": 0}, {"type": "CircleCollider2D", "_radius": 0.2}]})"});
    // Checks on each call that the two particle systems agree, so a hint that switches only one
    // mouth fails even where the caller expects no glow.
    auto emitting = [&] {
        bool a = level.Find("HintA")->GetComponent<engine::ParticleSystem>()->emissionEnabled();
        bool b = level.Find("HintB")->GetComponent<engine::ParticleSystem>()->emissionEnabled();
        EXPECT_EQ(a, b) << "both mouths alike";
        return a && b;
    };
    // The character comes only with IdlePlayer below, so this is the state with nobody near.
    level.Seconds(0.1f);
    EXPECT_FALSE(emitting());
    PlayerMoveController& p = level.IdlePlayer();
    EXPECT_TRUE(emitting()) << "spawned inside zone A";
    // One jump leaves zone A and enters zone B, so the glow must survive the exit from A.
    p.Root()->SetPosition({4, 0, 0});
    level.Seconds(0.1f);
    EXPECT_TRUE(emitting()) << "inside zone B only";
    p.Root()->SetPosition({0, 0, 0});
    level.Seconds(0.1f);
    EXPECT_FALSE(emitting());
    // The crate has a body and a collider like the character, so it does set off the trigger; the
    // hint must tell them apart.
    level.Find("Crate")->transform().SetPosition({4, 0, 0});
    level.Seconds(0.1f);
    EXPECT_FALSE(emitting()) << "only the character counts";
}

}  // namespace
