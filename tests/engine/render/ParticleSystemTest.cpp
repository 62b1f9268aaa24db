/*
 * Runs a ParticleSystem through runtime frames and checks how many particles live and how fast
 * they move. The fixture emits 60 a second, so a frame of 1/60 s is worth one particle and the
 * expected counts can be read off the frame numbers. Time scale is shared by the whole process, so
 * the teardown restores it after the tests that stop time. The other tests drive the system by
 * Simulate, by Emit or by extreme rates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Presentation.h"
#include "engine/render/ParticleSystem.h"
#include "support/CaseName.h"

using engine::ParticleSystem;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    // Points at a component made in the runtime's scene; the fixture does not delete it.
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
    // One particle of slack, since adding up 1/60 in floats can land just short of a whole one.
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
        // With time stopped this frame must add nothing; if it did, the count would come out near
        // 60 instead of 30.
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
    // Checked first, with an assert, so that the loop cannot index past the twin's particles.
    // Neither system is given a seed, so the match rests on their defaults.
    ASSERT_EQ(ps->particleCount(), twin->particleCount());
    for (int i = 0; i < ps->particleCount(); ++i)
        EXPECT_EQ(ps->particles()[i].velocity, twin->particles()[i].velocity);
}

TEST_F(ParticleSystemTest, SpeedRandomnessSlowsEachParticleByUpToItsFraction) {
    // No frame runs here, and the zero rate leaves the hundred from Emit as the whole sample.
    ps->SetRateOverTime(0);
    ps->SetStartSpeedRandomness(0.5f);
    ps->Emit(100);
    float slowest = 2, fastest = 0;
    for (const ParticleSystem::Particle& p : ps->particles()) {
        slowest = std::min(slowest, p.velocity.magnitude());
        fastest = std::max(fastest, p.velocity.magnitude());
    }
    // The default start speed is 2: every speed lies in [1, 2], spread across it.
    EXPECT_GE(slowest, 1.0f - 1e-4f);
    EXPECT_LE(fastest, 2.0f + 1e-4f);
    EXPECT_LT(slowest, 1.2f);
    EXPECT_GT(fastest, 1.8f);
}

// Past 2^24 taking one away no longer changes a float: a rate set that high
// once kept a frame emitting for ever. However high, a frame fills what room there is.
struct RateCase {
    std::string name;
    float rate;
};

// The base fixture is already a Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ParticleRate : public ParticleSystemTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(ParticleRate, AFrameEmitsAtMostTheRoomLeft) {
    ps->SetRateOverTime(GetParam().rate);
    rt.Frame(1 / 60.f);
    // At 1e10 a second one frame owes about 1.7e8 particles, far more than the 200 the system
    // takes. The second frame finds no room left.
    EXPECT_EQ(ps->particleCount(), 200);
    rt.Frame(1 / 60.f);
    EXPECT_EQ(ps->particleCount(), 200);
}

INSTANTIATE_TEST_SUITE_P(
    PastFloatSteps, ParticleRate,
    ::testing::Values(RateCase{"TenBillion", 1e10f}, RateCase{"NearFloatMax", 3e38f},
                      RateCase{"Infinite", std::numeric_limits<float>::infinity()}),
    testing_support::CaseName());

}  // namespace
