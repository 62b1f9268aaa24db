#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Presentation.h"
#include "engine/render/ParticleSystem.h"

using engine::ParticleSystem;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    ParticleSystem* ps = nullptr;
    void SetUp() override {
        rt.CreateEmptyScene("T");
        engine::InstallPresentation(rt);
        ps = rt.CreateGameObject("Fx")->AddComponent<ParticleSystem>();
        ps->SetRateOverTime(60);
    }
    void TearDown() override { engine::Time::SetTimeScale(1); }
};

TEST_F(ParticleSystemTest, AdvancesWithScaledTimeAndStandsStillAtScaleZero) {
    rt.RunFrames(30);
    int count = ps->particleCount();
    EXPECT_NEAR(count, 30, 1);
    engine::Time::SetTimeScale(0);
    rt.RunFrames(30);
    EXPECT_EQ(ps->particleCount(), count);
}

TEST_F(ParticleSystemTest, SimulateMovesItAndItsChildrenWhileTimeIsStopped) {
    auto* child = rt.CreateGameObject("Child", &ps->transform())->AddComponent<ParticleSystem>();
    child->SetRateOverTime(60);
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 30; ++i) {
        ps->Simulate(1 / 60.f, true, false);
        rt.Frame(1 / 60.f);
    }
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    EXPECT_NEAR(child->particleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, EmissionSwitchStopsNewParticlesAndOldOnesRunOut) {
    rt.RunFrames(30);
    ps->SetEmissionEnabled(false);
    int count = ps->particleCount();
    rt.RunFrames(5);
    EXPECT_LE(ps->particleCount(), count);
    rt.RunFrames(60);  // past the one-second lifetime
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3) << "Emit works whatever the switch says";
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto* twin = rt.CreateGameObject("Twin")->AddComponent<ParticleSystem>();
    twin->SetRateOverTime(60);
    rt.RunFrames(20);
    ASSERT_EQ(ps->particleCount(), twin->particleCount());
    for (int i = 0; i < ps->particleCount(); ++i)
        EXPECT_EQ(ps->particles()[i].velocity, twin->particles()[i].velocity);
}

}  // namespace
