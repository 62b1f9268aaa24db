/*
 * Plants, replaces and clears respawn flags in a running level, and checks the budget of two, the
 * marker and effect objects in the scene, and where the next player appears. A test places the
 * idle player, calls the flag manager and reads its state back. Killing the player then shows
 * whether position, angle and direction carry over to the new one. Game time moves only when the
 * level is stepped, so a moved player needs a few frames before a flag is planted.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/level/FlagManager.h"
#include "game/level/GameCore.h"
#include "game/player/PlayerMoveController.h"
#include "support/LevelFixture.h"
#include "support/ScopedPrefs.h"

using namespace Quillon::Dunmere;
using testing_support::LevelFixture;

namespace {

class FlagTest : public ::testing::Test {
protected:
    // The player rests in Idle, moved to `x` on the floor.
    PlayerMoveController& PlayerAt(float x) {
        // Works on the root, not the sprite, then runs 0.1 s so that the level has stepped with
        // the new position before a test plants there.
        PlayerMoveController& p = level.IdlePlayer();
        p.Root()->SetPosition({x, 0, 0});
        level.Seconds(0.1f);
        return p;
    }
    // Waits up to 2 s of level time for a current player. Tests look the player up again
    // afterwards rather than keep a pointer from before the death.
    void Respawn() {
        level.KillPlayer();
        level.Until([&] { return level.Core().CurrentPlayer() != nullptr; }, 2);
    }
    // Declared before the level, so it is built first and destroyed last, and the level's whole
    // life falls inside its scope.
    testing_support::ScopedPrefs prefs;
    LevelFixture level;
};

TEST_F(FlagTest, TwoFlagsPerAttemptAndTheThirdChangesNothing) {
    PlayerAt(-2);
    level.Flags().SetFlag();
    EXPECT_EQ(level.Flags().FlagCount(), 1);
    engine::GameObject* first = level.Flags().CurrentFlagObject();
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->transform().position().x, -2, 1e-2);
    EXPECT_NEAR(first->transform().eulerAngles().z, 0, 1e-3) << "upright on the floor";

    // A different x tells the flags apart: the effect must stay at -2 while the new flag reads 1.
    level.Controller()->Root()->SetPosition({1, 0, 0});
    level.Seconds(0.1f);
    level.Flags().SetFlag();
    EXPECT_EQ(level.Flags().FlagCount(), 0);
    EXPECT_EQ(level.CountObjects("FlagMarker"), 1) << "the first marker went";
    ASSERT_EQ(level.CountObjects("FlagFX"), 1);
    EXPECT_NEAR(level.Find("FlagFX")->transform().position().x, -2, 1e-2)
        << "its removal effect stands where it stood";
    engine::GameObject* second = level.Flags().CurrentFlagObject();
    EXPECT_NEAR(level.Flags().FlagPosition().x, 1, 1e-2);

    // With the count at 0, a flag wrongly planted here would read 3 instead of 1.
    level.Controller()->Root()->SetPosition({3, 0, 0});
    level.Seconds(0.1f);
    level.Flags().SetFlag();
    EXPECT_EQ(level.Flags().CurrentFlagObject(), second);
    EXPECT_NEAR(level.Flags().FlagPosition().x, 1, 1e-2);
    EXPECT_EQ(level.Flags().FlagCount(), 0);

    Respawn();
    EXPECT_NEAR(level.Core().CurrentPlayer()->transform().position().x, 1, 1e-2)
        << "respawns at the second flag";
}

TEST_F(FlagTest, ClearedFlagSendsTheNextRespawnToTheSpawnPoint) {
    PlayerAt(2);
    level.Flags().SetFlag();
    level.Flags().ClearFlag();
    // The repeat call finds no flag: the count stays at 2 - 1 = 1 and the effects at one.
    level.Flags().ClearFlag();
    EXPECT_FALSE(level.Flags().Flagging());
    EXPECT_EQ(level.Flags().FlagCount(), 1) << "a removed flag is not given back";
    EXPECT_EQ(level.CountObjects("FlagFX"), 1) << "no marker, no second effect";
    Respawn();
    // The flag stood at 2, so -4 can only be the spawn point.
    EXPECT_NEAR(level.Core().CurrentPlayer()->transform().position().x, -4, 1e-3);
    level.Flags().ResetFlag();
    EXPECT_EQ(level.Flags().FlagCount(), 2);
    EXPECT_EQ(level.CountObjects("FlagFX"), 1);
}

TEST_F(FlagTest, AReversedTurnedFlagMirrorsItsMarkerAndTheRespawn) {
    PlayerMoveController& p = PlayerAt(0);
    p.ReverseMovement();
    // The floor stays flat while the character's angle is 90, so the marker's rotation shows which
    // of the two it follows.
    p.SetCurrentAngle(90);
    level.Flags().SetFlag();
    EXPECT_TRUE(level.Flags().Reverse());
    EXPECT_FLOAT_EQ(level.Flags().RotateAngle(), 90);
    engine::GameObject* marker = level.Flags().CurrentFlagObject();
    ASSERT_NE(marker, nullptr);
    EXPECT_LT(marker->transform().localScale().x, 0) << "mirrored";
    EXPECT_NEAR(marker->transform().eulerAngles().z, 0, 1e-3)
        << "upright on the surface found under the character, not by its angle";

    Respawn();
    engine::GameObject* player = level.Core().CurrentPlayer();
    auto* controller = player->GetComponent<PlayerMoveController>();
    EXPECT_TRUE(controller->Reverse());
    EXPECT_LT(controller->MoveSpeed(), 0);
    EXPECT_FLOAT_EQ(controller->CurrentAngle(), 90);
    EXPECT_NEAR(player->transform().eulerAngles().z, 0, 1e-3) << "the identity rotation";
    EXPECT_NEAR(player->transform().position().x, 0, 1e-2);
    engine::Transform* sprite = player->transform().Find("SpriteRoot");
    ASSERT_NE(sprite, nullptr);
    // The angle is carried by the sprite's child transform, while the player's own transform stays
    // at 0.
    EXPECT_NEAR(sprite->localEulerAngles().z, 90, 1e-3);
    // A missing SpriteBase gives null here, so the assertion below fails instead of the lookup
    // crashing.
    engine::Transform* drawn =
        sprite->Find("SpriteBase") ? sprite->Find("SpriteBase")->Find("Sprite") : nullptr;
    ASSERT_NE(drawn, nullptr);
    EXPECT_FLOAT_EQ(drawn->localScale().x, -1);

    level.Flags().ClearFlag();
    // The effect is chosen by the flag's direction, so a reversed flag leaves only the reversed
    // one.
    EXPECT_EQ(level.CountObjects("ReverseFlagFX"), 1);
    EXPECT_EQ(level.CountObjects("FlagFX"), 0);
}

TEST_F(FlagTest, WithoutAPlayerNothingIsPlantedAndNoFlagIsSpent) {
    engine::LogCapture log;
    // PlayerAt is not used here, as it would bring in the player this case must do without.
    level.Seconds(0.5f);  // before the first spawn
    level.Flags().SetFlag();
    EXPECT_TRUE(log.Contains("FlagManager on 'Systems': no current player to plant a flag at"));
    EXPECT_EQ(level.Flags().FlagCount(), 2);
    EXPECT_FALSE(level.Flags().Flagging());
}

}  // namespace
