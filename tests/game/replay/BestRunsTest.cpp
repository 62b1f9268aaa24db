/*
 * Finished attempts at one level are offered as its best run, and the store is read back to see
 * which one it kept. A run must be completed to count; a higher score wins, and at equal scores
 * the shorter time. A stored run made on other level content stays readable but no longer has to
 * be beaten by a run on the present content. Each test sets up a runtime and scoped preferences
 * before its first offer.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/replay/BestRuns.h"
#include "game/replay/RunFingerprint.h"
#include "support/ScopedPrefs.h"

namespace Quillon::Dunmere {
namespace {

// An empty version means the level's present one, so a run is raceable unless the test names
// another. The tape is ten frames whatever `seconds` says; the offers differ in time by
// attemptTime alone.
engine::Replay Finished(int score, double seconds, std::string version = {},
                        const char* outcome = "completed") {
    engine::Replay r;
    r.scene = "L01S01";
    r.contentVersion = version.empty() ? LevelContentVersion("L01S01") : version;
    r.screenWidth = 1080;
    r.screenHeight = 1920;
    r.tape.frameTimes.assign(10, 0.02f);
    r.outcome = outcome;
    r.score = score;
    r.attemptTime = seconds;
    return r;
}

struct Offer {
    const char* name;
    engine::Replay run;
    bool replaces;
};

class BestRunOffers : public testing::TestWithParam<Offer> {
protected:
    engine::Runtime rt;
    testing_support::ScopedPrefs prefs;
};

// The stored best scores 100 in 20 s on the level as it is.
TEST_P(BestRunOffers, ReplaceTheStoredBestOnlyWhenBetter) {
    ASSERT_TRUE(BestRuns::Offer(Finished(100, 20)));
    EXPECT_EQ(BestRuns::Offer(GetParam().run), GetParam().replaces);
    const auto best = BestRuns::Of("L01S01");
    ASSERT_TRUE(best);
    // One arm is an lvalue and the other a temporary, so the conditional yields a temporary, which
    // the const reference keeps alive to the end of the test.
    const engine::Replay& kept = GetParam().replaces ? GetParam().run : Finished(100, 20);
    EXPECT_EQ(best->score, kept.score);
    EXPECT_EQ(best->attemptTime, kept.attemptTime);
}

INSTANTIATE_TEST_SUITE_P(Runs, BestRunOffers,
                         testing::Values(Offer{"HigherScore", Finished(115, 30), true},
                                         Offer{"SameScoreFaster", Finished(100, 19.5), true},
                                         Offer{"SameScoreSlower", Finished(100, 20.5), false},
                                         Offer{"SameScoreSameTime", Finished(100, 20), false},
                                         Offer{"LowerScoreFaster", Finished(90, 10), false},
                                         Offer{"Failed", Finished(200, 5, {}, "failed"), false},
                                         Offer{"Left", Finished(200, 5, {}, ""), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BestRuns, ARunOfAnotherVersionOfTheLevelIsKeptButNotRaced) {
    engine::Runtime rt;
    testing_support::ScopedPrefs prefs;
    ASSERT_TRUE(BestRuns::Offer(Finished(115, 15, "0000000000000000")));
    const auto old = BestRuns::Of("L01S01");
    ASSERT_TRUE(old);
    EXPECT_FALSE(BestRuns::Raceable(*old));
    EXPECT_FALSE(BestRuns::Offer(Finished(90, 30, "1111111111111111"))) << "neither is raced";
    // 90 points in 30 s loses to the stored 115 in 15 s on both counts, so only the version can
    // let it in.
    EXPECT_TRUE(BestRuns::Offer(Finished(90, 30)))
        << "the level as it is now gets a best of its own";
    EXPECT_TRUE(BestRuns::Raceable(*BestRuns::Of("L01S01")));
}

TEST(BestRuns, ABestRunThatNoLongerReadsIsReportedAndTakenForNone) {
    engine::Runtime rt;
    testing_support::ScopedPrefs prefs;
    prefs.Store().SetRun("L01S01", "{\"format\": \"dunmere-replay\", \"version\": 9}");
    EXPECT_FALSE(BestRuns::Of("L01S01"));
    // Ten points in 50 s is enough, because unreadable text leaves nothing to beat.
    EXPECT_TRUE(BestRuns::Offer(Finished(10, 50)));
}

}  // namespace
}  // namespace Quillon::Dunmere
