// The completed menu's account of the rank, from the level controller's own
// finish: orbs taken through the score, deaths through the player, the goal
// through GameCore, over a stored best rank or none.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerInfoManager.h"
#include "support/CaseName.h"
#include "support/HudFixture.h"
#include "support/LogMatch.h"

using namespace Quillon::Dunmere;

namespace {

// A stored best left unset; any other value is stored, damaged ones included.
constexpr int kUnset = -100;

// Plays a stage to its end through the same objects the game uses, then reads the completed menu's
// texts by object name. A test calls Start first, then takes orbs and dies as it likes, and calls
// Finish last.
class UICompletedMenuResultTest : public testing_support::HudFixture {
protected:
    void Start(int storedBest) {
        // Has to happen before the level loads, so that the level finds the best rank already
        // stored.
        if (storedBest != kUnset) engine::PlayerPrefs::SetInt("HudLevelRank", storedBest);
        LoadLevel();
        PlayUntilPauseButton();
    }
    void TakeOrbs(int orbs) {
        // Each orb is worth 10 points, so all three bring 30.
        for (int i = 0; i < orbs; ++i) score->AddOrb(10);
    }
    // Each death spends a life on the respawn a second later.
    void Die(int times) {
        for (int i = 0; i < times; ++i) {
            // The count is taken before the death, and the loop waits for it to change, up to a
            // limit so that a respawn that never comes cannot hang the test. The further 60 steps
            // keep the next death clear of the respawn itself.
            const int lives = core->CurrentPlayerLifeCount();
            core->CurrentPlayerInfo()->PlayerDead();
            for (int f = 0; f < 240 && core->CurrentPlayerLifeCount() == lives; ++f) Step();
            Step(60);
        }
    }
    // Waits first for the menu to be activated and then for its opening to end, since the texts
    // are read from the menu at rest.
    void Finish() {
        core->PlayerAtGoal();
        for (int i = 0; i < 120 && !menus->GameCompletedMenu()->activeSelf(); ++i) Step();
        ASSERT_TRUE(
            RunUntilState(*AnimatorOf(menus->GameCompletedMenu()), "CompletedMenu_Standby"));
    }
    std::string Shown(const char* name) const {
        return Find(name)->GetComponent<engine::Text>()->text();
    }
    // Asks for the whole chain of parents, so an active label under a hidden one does not count as
    // visible.
    bool Visible(const char* name) const { return Find(name)->activeInHierarchy(); }
};

struct ResultCase {
    const char* name;
    int orbs;    // of the fixture stage's three
    int deaths;  // of three lives
    // Ranks are stored as numbers from 1 for S to 5 for D, so a smaller number is a better rank.
    int storedBest;
    const char* orbsShown;
    const char* livesShown;
    const char* scoreShown;
    const char* nextRank;  // the note's words, or nullptr when S shows as the top
    // A dash stands for no best, whether none was stored or the stored one was damaged.
    const char* bestBefore;
    bool newBest;
    int storedAfter;
};

class ResultTableTest : public UICompletedMenuResultTest,
                        public ::testing::WithParamInterface<ResultCase> {};

// The fixture's level ranks by the usual table: S 100, A 70, B 40, C 10.
TEST_P(ResultTableTest, TheMenuShowsWhatTheRankWasMadeOf) {
    // Orbs and deaths must both be done before the goal, since the account is made up at the
    // finish.
    const ResultCase& c = GetParam();
    Start(c.storedBest);
    TakeOrbs(c.orbs);
    Die(c.deaths);
    Finish();
    EXPECT_EQ(Shown("ResultOrbs"), c.orbsShown);
    EXPECT_EQ(Shown("ResultLives"), c.livesShown);
    EXPECT_EQ(Shown("ResultScore"), c.scoreShown);
    EXPECT_EQ(Visible("ResultTopRank"), c.nextRank == nullptr);
    EXPECT_EQ(Visible("ResultNextRank"), c.nextRank != nullptr);
    if (c.nextRank) {
        EXPECT_EQ(Shown("ResultNextRank"), c.nextRank);
    }
    EXPECT_EQ(Shown("ResultBestBefore"), c.bestBefore);
    EXPECT_EQ(Visible("ResultNewBest"), c.newBest);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HudLevelRank", 0), c.storedAfter);
    // Used as a number, this is the count of errors expected: a stored 9 lies past 5 and gives 1.
    // The marker for unset is negative as well but is never stored, so it is left out.
    const int damaged = c.storedBest > 5 || (c.storedBest < 0 && c.storedBest != kUnset);
    EXPECT_EQ(log.ErrorCount(), damaged);
    EXPECT_EQ(ErrorsContaining("is no rank"), damaged);
}

constexpr int kNone = kUnset;

// The score is 10 for each orb plus 25 for each life left. Two orbs and three lives give 20 + 75 =
// 95, an A that is 5 short of S. One orb and one life give 10 + 25 = 35, a C that is 5 short of B.
// A new best needs a strictly better rank, so an S over a stored S is none.
INSTANTIATE_TEST_SUITE_P(
    Finishes, ResultTableTest,
    ::testing::Values(ResultCase{"EveryOrbAndEveryLifeIsTheTopRank", 3, 0, kNone, "3/3", "3 (+75)",
                                 "105", nullptr, "-", true, 1},
                      ResultCase{"AnOrbMissedIsFivePointsShortOfS", 2, 0, kNone, "2/3", "3 (+75)",
                                 "95", "5 more points for S (100)", "-", true, 2},
                      ResultCase{"ADeathUnderAStoredSKeepsTheS", 3, 1, 1, "3/3", "2 (+50)", "80",
                                 "20 more points for S (100)", "S", false, 1},
                      ResultCase{"AnABeatsAStoredB", 3, 1, 3, "3/3", "2 (+50)", "80",
                                 "20 more points for S (100)", "B", true, 2},
                      ResultCase{"AnSEqualToTheBestIsNoNewBest", 3, 0, 1, "3/3", "3 (+75)", "105",
                                 nullptr, "S", false, 1},
                      ResultCase{"OnlyTheGoalIsADTenShortOfC", 0, 3, kNone, "0/3", "0 (+0)", "0",
                                 "10 more points for C (10)", "-", true, 5},
                      ResultCase{"ADamagedStoreCountsAsNoBest", 1, 2, 9, "1/3", "1 (+25)", "35",
                                 "5 more points for B (40)", "-", true, 4}),
    testing_support::CaseName());

TEST_F(UICompletedMenuResultTest, ARetryAccountsAgainOverTheBestItsFirstFinishStored) {
    Start(kUnset);
    TakeOrbs(1);
    Finish();
    // One orb and three lives make 10 + 75 = 85, an A, which becomes the best that the second
    // finish is measured against.
    EXPECT_EQ(Shown("ResultScore"), "85");
    ASSERT_TRUE(Click(menus->GameCompletedMenu(), "Window/RetryButton"));
    // The menu has to be closed before play resumes, or the second Finish would find it still
    // active from the first.
    for (int i = 0; i < 120 && menus->GameCompletedMenu()->activeSelf(); ++i) Step();
    PlayUntilPauseButton();
    // The counter is back at zero before any orb is taken, so the 3/3 below comes from the second
    // run alone.
    EXPECT_EQ(Find("OrbCountText")->GetComponent<engine::Text>()->text(), "0/3");
    TakeOrbs(3);
    Finish();
    EXPECT_EQ(Shown("ResultOrbs"), "3/3") << "the retry started the count again";
    EXPECT_EQ(Shown("ResultScore"), "105");
    EXPECT_EQ(Shown("ResultBestBefore"), "A");
    EXPECT_TRUE(Visible("ResultNewBest"));
    EXPECT_TRUE(Visible("ResultTopRank"));
    EXPECT_FALSE(Visible("ResultNextRank"));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(UICompletedMenuResultTest, TheNoteReadsInTheStoredLanguage) {
    // Stored ahead of Start so that the level loads in this language. The score is 20 + 50 = 70,
    // which leaves the 30 points to S that the note names.
    engine::PlayerPrefs::SetInt("SystemLanguage", 3);
    Start(kUnset);
    TakeOrbs(2);
    Die(1);
    Finish();
    EXPECT_EQ(Shown("ResultNextRank"), "あと 30 点で S（100 点）");
    EXPECT_EQ(Shown("ResultLives"), "2 (+50)");
    EXPECT_EQ(log.ErrorCount(), 0);
}

// The account fades in with the rank letter's pop and rests fully shown.
TEST_F(UICompletedMenuResultTest, TheAccountAppearsWithTheRankLetter) {
    Start(kUnset);
    // Finish is not used here because it runs on to the standby state, past the moment when the
    // account is still hidden.
    core->PlayerAtGoal();
    for (int i = 0; i < 120 && !menus->GameCompletedMenu()->activeSelf(); ++i) Step();
    auto* group = Find("Result")->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // A few steps into the opening the account must still be as good as transparent; showing it
    // from the start would fail here.
    Step(6);
    EXPECT_LT(group->alpha(), 0.05f) << "hidden while the window opens";
    EXPECT_TRUE(RunUntilState(*AnimatorOf(menus->GameCompletedMenu()), "CompletedMenu_Standby"));
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

}  // namespace
