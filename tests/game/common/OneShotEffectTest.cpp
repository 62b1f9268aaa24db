// One-shot effects: every effect of an object bursts every active particle
// system under it once and times the object out, and a tree of many effects
// plays them all in one pass with the same particles as one by one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/common/OneShotEffect.h"
#include "support/CaseName.h"
#include "support/SmallScene.h"

using engine::ParticleSystem;
using Quillon::Dunmere::OneShotEffect;
using testing_support::SmallScene;

namespace {

// Particles that live long and no emission over time: what is there came from bursts.
const std::string kParticles =
    R"({"type": "ParticleSystem", "rateOverTime": 0, "startLifetime": 100, "spreadAngle": 90})";

std::string Effect(int burst, float lifetime, bool enabled = true) {
    return R"({"type": "OneShotEffect", "_burstCount": )" + std::to_string(burst) +
           R"(, "_lifetime": )" + std::to_string(lifetime) +
           (enabled ? "" : R"(, "enabled": false)") + "}";
}

// "Fx" holds `effects` and a particle system, with an active and an inactive child holding one.
std::string EffectTree(const std::string& effects) {
    return R"({"name": "Fx", "components": [)" + effects + ", " + kParticles +
           R"(], "children": [{"name": "Child", "components": [)" + kParticles +
           R"(]}, {"name": "Off", "active": false, "components": [)" + kParticles + "]}]}";
}

std::string Repeat(const std::string& item, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += (i ? ", " : "") + item;
    return out;
}

struct BurstCase {
    std::string name;
    std::string effects;
    int particles;    // in each active system
    int framesAlive;  // the object is still there after this many frames of 1/60 s
    int framesGone;   // and gone after this many (0: it stays)
};

class OneShotEffectBursts : public ::testing::TestWithParam<BurstCase> {};

TEST_P(OneShotEffectBursts, EveryActiveSystemOnceAndTheObjectGoesAtTheShortestLifetime) {
    SmallScene s("one-shot-effect");
    ASSERT_TRUE(s.Load(EffectTree(GetParam().effects)));
    s.Step();
    engine::GameObject* fx = s.Find("Fx");
    EXPECT_EQ(fx->GetComponent<ParticleSystem>()->particleCount(), GetParam().particles);
    EXPECT_EQ(fx->Child(0)->GetComponent<ParticleSystem>()->particleCount(), GetParam().particles);
    EXPECT_EQ(fx->Child(1)->GetComponent<ParticleSystem>()->particleCount(), 0);  // inactive
    s.Step(GetParam().framesAlive - 1);
    EXPECT_NE(s.Find("Fx"), nullptr);
    if (GetParam().framesGone == 0) return;
    s.Step(GetParam().framesGone - GetParam().framesAlive);
    EXPECT_EQ(s.Find("Fx"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneShotEffectBursts,
    ::testing::Values(
        BurstCase{"OneEffect", Effect(5, 0.5f), 5, 27, 33},
        BurstCase{"TwoEffectsAddTheirBursts", Effect(3, 2) + ", " + Effect(4, 0.5f), 7, 27, 33},
        BurstCase{"ANegativeLifetimeKeepsTheObject", Effect(6, -1), 6, 300, 0},
        BurstCase{"ANegativeBurstAddsNothing", Effect(-5, 1) + ", " + Effect(2, 1), 2, 57, 63},
        // Each system holds 200 at most, however many effects burst it.
        BurstCase{"TwoThousandEffectsFillTheSystems", Repeat(Effect(1, 1), 2000), 200, 57, 63}),
    testing_support::CaseName());

TEST(OneShotEffect, OneDisabledAtTheStartBurstsWhenItIsEnabled) {
    SmallScene s("one-shot-effect-late");
    ASSERT_TRUE(s.Load(EffectTree(Effect(3, -1) + ", " + Effect(4, -1, false))));
    s.Step();
    auto* particles = s.Get<ParticleSystem>("Fx");
    EXPECT_EQ(particles->particleCount(), 3);
    s.Find("Fx")->GetComponents<OneShotEffect>()[1]->SetEnabled(true);
    s.Step();
    EXPECT_EQ(particles->particleCount(), 7);
}

// Each system draws from a random sequence of its own, so bursts played together are
// the very particles the same bursts gave one after another.
TEST(OneShotEffect, BurstsPlayedTogetherGiveTheParticlesOfOneBurstOfTheirSum) {
    std::vector<std::vector<ParticleSystem::Particle>> runs;
    for (const std::string& effects : {Effect(3, -1) + ", " + Effect(5, -1), Effect(8, -1)}) {
        SmallScene s("one-shot-effect-same");
        ASSERT_TRUE(s.Load(EffectTree(effects)));
        s.Step();
        runs.push_back(s.Get<ParticleSystem>("Fx")->particles());
    }
    ASSERT_EQ(runs[0].size(), 8u);
    ASSERT_EQ(runs[1].size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(runs[0][i].position, runs[1][i].position) << i;
        EXPECT_EQ(runs[0][i].velocity, runs[1][i].velocity) << i;
    }
}

}  // namespace
