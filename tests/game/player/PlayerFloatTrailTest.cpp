// The trail of the floating double jump in a level: there only while the
// float's jump carries the runner, not on a ground jump, let go on landing
// and gone with the runner when it dies mid-air.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/input/InputManager.h"
#include "game/player/PlayerFloatTrail.h"
#include "game/player/PlayerMoveController.h"
#include "support/LevelFixture.h"

using Quillon::Dunmere::PlayerFloatTrail;
using States = Quillon::Dunmere::PlayerMoveController::States;
using testing_support::LevelFixture;

namespace {

class PlayerFloatTrailTest : public ::testing::Test {
protected:
    engine::GameObject* Trail() const { return level.Find("PlayerFloatTrail"); }
    States State() const { return level.Controller()->CurrentState(); }
    // A press held for `seconds`, then let go.
    void Hold(float seconds) {
        level.Input().ClickDown();
        level.Seconds(seconds);
        level.Input().ClickUp();
        level.Seconds(LevelFixture::kStep);
    }
    // From a run: a short ground jump, then the float a moment into it.
    void JumpAndFloat() {
        Hold(0.06f);
        ASSERT_EQ(State(), States::Jump);
        level.Seconds(0.16f);
        EXPECT_EQ(Trail(), nullptr) << "a ground jump leaves no trail";
        Hold(0.04f);
        ASSERT_EQ(State(), States::Jump) << "the float's jump";
    }

    LevelFixture level;
};

TEST_F(PlayerFloatTrailTest, TrailsOnlyWhileTheFloatsJumpCarriesTheRunner) {
    level.IdlePlayer();
    level.Tap();
    level.Seconds(0.1f);
    JumpAndFloat();
    engine::Ref<engine::GameObject> trail(Trail());
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->transform().parent(), &level.Find("Body")->transform())
        << "it rides along with the runner";
    auto* particles = trail->GetComponent<engine::ParticleSystem>();
    level.Seconds(0.1f);
    EXPECT_TRUE(trail->GetComponent<PlayerFloatTrail>()->IsTrailing());
    EXPECT_GT(particles->particleCount(), 3);

    ASSERT_GE(level.Until([&] { return State() == States::Landing; }, 3), 0);
    EXPECT_FALSE(trail->GetComponent<PlayerFloatTrail>()->IsTrailing())
        << "let go in the landing's frame";
    EXPECT_FALSE(particles->emissionEnabled());
    level.Seconds(0.46f);
    EXPECT_FALSE(trail) << "gone once its last puffs faded";
}

TEST_F(PlayerFloatTrailTest, GoesWithTheRunnerWhenItDiesMidAir) {
    level.IdlePlayer();
    level.Tap();
    level.Seconds(0.1f);
    JumpAndFloat();
    engine::Ref<engine::GameObject> trail(Trail());
    ASSERT_TRUE(trail);
    level.Seconds(0.06f);
    level.KillPlayer();
    level.Seconds(LevelFixture::kStep);
    EXPECT_FALSE(trail);
    EXPECT_EQ(level.CountObjects("PlayerFloatTrail"), 0);
}

}  // namespace
