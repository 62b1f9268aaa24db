/*
 * Checks how ScoreManager turns points into a rank and how TimeManager stops and restarts the
 * clock, each alone in an empty scene without a GameCore. Both are reached in the game through a
 * static Instance, so the tests also cover what becomes of it when a second one is made or the
 * holder is destroyed. A stop and a recover have to come in pairs; the tests break that order on
 * purpose and expect a logged error.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/level/ScoreManager.h"
#include "game/level/TimeManager.h"

using namespace Quillon::Dunmere;

namespace {

struct RankCase {
    int score;
    LevelRank rank;
};

class RankTest : public ::testing::TestWithParam<RankCase> {};

// Nothing here supplies level data, so these are the ranks of the usual table.
TEST_P(RankTest, ThresholdsFromTheTop) {
    engine::Runtime rt;
    rt.CreateEmptyScene("T");
    auto* score = rt.CreateGameObject("Score")->AddComponent<ScoreManager>();
    score->AddScore(GetParam().score);
    EXPECT_EQ(score->GetRank(), GetParam().rank) << "score " << GetParam().score;
}

// Each threshold (100, 70, 40 and 10) together with the score one below it, so a swap of >= for >
// is caught; 105 shows that S has no upper end.
INSTANTIATE_TEST_SUITE_P(Boundaries, RankTest,
                         ::testing::Values(RankCase{100, LevelRank::S}, RankCase{105, LevelRank::S},
                                           RankCase{99, LevelRank::A}, RankCase{70, LevelRank::A},
                                           RankCase{69, LevelRank::B}, RankCase{40, LevelRank::B},
                                           RankCase{39, LevelRank::C}, RankCase{10, LevelRank::C},
                                           RankCase{9, LevelRank::D}, RankCase{0, LevelRank::D}),
                         [](const auto& info) {
                             return "Score" + std::to_string(info.param.score);
                         });

TEST(ScoreManagerTest, OrbsAndLifeBonusMakeTheRankAndResetClears) {
    engine::Runtime rt;
    rt.CreateEmptyScene("T");
    auto* score = rt.CreateGameObject("Score")->AddComponent<ScoreManager>();
    EXPECT_EQ(ScoreManager::Instance(), score);
    for (int orb = 0; orb < 3; ++orb) score->AddScore(10);
    // The bonus for three lives: 30 + 75 = 105, an S. Without the reset the next 10 would make
    // 115, still an S, so the C proves the clearing.
    score->AddScore(3 * 25);
    EXPECT_EQ(score->GetRank(), LevelRank::S);
    score->ResetScore();
    score->AddScore(10);
    EXPECT_EQ(score->GetRank(), LevelRank::C);
}

class TimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.CreateEmptyScene("T");
        time = rt.CreateGameObject("Time")->AddComponent<TimeManager>();
        // Counts how often listeners are told that time runs again; refused calls must leave it at
        // 0.
        time->TimeScaleRecoveredAction.Add(time, [this] { ++recovered; });
    }
    engine::Runtime rt;
    TimeManager* time = nullptr;
    int recovered = 0;
};

// Stops do not nest: the second is logged and ignored, so a single recover is enough and adds no
// error of its own.
TEST_F(TimeManagerTest, SecondStopIsRefusedAndOneRecoverRestarts) {
    engine::LogCapture log;
    time->SetTimeScaleToZero();
    time->SetTimeScaleToZero();
    EXPECT_EQ(log.Count("SetTimeScaleError"), 1);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    time->RecoverTimeScale();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(recovered, 1);
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(TimeManagerTest, RecoverInAFreshSceneIsAnErrorAndInvokesNothing) {
    engine::LogCapture log;
    time->RecoverTimeScale();
    EXPECT_TRUE(log.Contains("RecoverTimeScaleError"));
    EXPECT_EQ(recovered, 0);
}

TEST_F(TimeManagerTest, LeavingTheSceneWithTimeStoppedGivesTheNextSceneARunningClock) {
    engine::LogCapture log;
    time->SetTimeScaleToZero();
    // Replaces the scene while time is stopped. The scale is global and would otherwise stay at 0
    // for the next scene.
    rt.CreateEmptyScene("Next");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(recovered, 0) << "the old scene's listeners are gone with it";
    EXPECT_EQ(log.ErrorCount(), 0);
}

// The scale before the stop is not remembered: 0.5 comes back as 1.
TEST_F(TimeManagerTest, RecoverAlwaysRestoresScaleOne) {
    engine::Time::SetTimeScale(0.5f);  // someone slowed the clock before the stop
    time->SetTimeScaleToZero();
    time->RecoverTimeScale();
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST(UniqueInstanceTest, ASecondInstanceLogsOnFirstActivationAndStays) {
    engine::Runtime rt;
    rt.CreateEmptyScene("T");
    engine::LogCapture log;
    rt.CreateGameObject("A")->AddComponent<ScoreManager>();
    auto* second = rt.CreateGameObject("B")->AddComponent<ScoreManager>();
    EXPECT_EQ(ScoreManager::Instance(), second) << "the last one made is the unique one";
    // The duplicate is reported when the objects first become active in a frame, not when the
    // component is added.
    rt.Frame(1 / 60.f);
    EXPECT_EQ(log.Count("Unique Instance Error"), 1);
    engine::Destroy(&second->gameObject());
    // The first manager still exists, but the instance does not fall back to it.
    EXPECT_EQ(ScoreManager::Instance(), nullptr) << "no dangling instance once it is gone";
}

}  // namespace
