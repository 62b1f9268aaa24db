// The ghost's stored setting: off before any level is completed, on from the first
// completion until the player turns it off, kept across a restart, and back to that
// default, with one error line, when the stored value is damaged.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/data/GameSettingsDataHolder.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/ScopedPrefs.h"
#include "support/TestFolder.h"

using engine::PlayerPrefs;
using Quillon::Dunmere::GameSettingsDataHolder;

namespace {

using Session = testing_support::ScopedPrefs;

// A stored run for a level is what the setting takes as a completion; the run's content can be
// empty.
void CompleteALevel() {
    PlayerPrefs::Active().SetRun("L01S01", "{}");
}

TEST(GhostSetting, IsOffBeforeAFirstCompletionThenOnUntilTurnedOffAndKept) {
    engine::Debug::SetConsoleEcho(false);
    testing_support::TestFolder folder;
    const std::string file = folder.File("prefs.db");
    {
        // Each block opens the same file and closes it at its end, so the next block starts as a
        // restarted game would.
        Session first(file);
        GameSettingsDataHolder settings;
        EXPECT_FALSE(settings.Ghost()) << "nothing to race yet";
        CompleteALevel();
        // The same settings object answered false a moment ago, so the default is worked out at
        // each read and not fixed when the object is made.
        EXPECT_TRUE(settings.Ghost()) << "on from the first completion";
        EXPECT_FALSE(PlayerPrefs::HasKey("Ghost")) << "reading stores nothing";
        settings.SetGhost(false);
    }
    {
        Session second(file);
        GameSettingsDataHolder settings;
        // The run is still stored and would give on by default; the stored choice takes precedence
        // over it.
        EXPECT_FALSE(settings.Ghost()) << "turning it off is kept";
        settings.SetGhost(true);
    }
    Session third(file);
    EXPECT_TRUE(GameSettingsDataHolder().Ghost());
    EXPECT_EQ(PlayerPrefs::GetInt("Ghost", -1), 1);
}

// `store` runs inside the test, so the damaged value goes into that case's own preferences.
// `completed` is also the answer expected: a damaged value falls back to off before a completion
// and to on after one.
struct Damage {
    std::string name;
    bool completed;
    std::function<void()> store;
    std::string says;
};

class DamagedGhostSetting : public ::testing::TestWithParam<Damage> {
protected:
    DamagedGhostSetting() { engine::Debug::SetConsoleEcho(false); }
    testing_support::ScopedPrefs prefs;
    engine::LogCapture log;
};

TEST_P(DamagedGhostSetting, ReadsAsTheDefaultWithOneErrorLine) {
    if (GetParam().completed) CompleteALevel();
    GetParam().store();
    GameSettingsDataHolder settings;
    EXPECT_EQ(settings.Ghost(), GetParam().completed);
    EXPECT_EQ(settings.Ghost(), GetParam().completed);
    EXPECT_EQ(testing_support::ErrorsMentioning(log, "\"Ghost\""), 1)
        << "once, however often it is read";
    EXPECT_EQ(testing_support::ErrorsMentioning(log, GetParam().says), 1);
    // The opposite of the default is chosen, so the next read can match only if it comes from the
    // newly stored value.
    settings.SetGhost(!GetParam().completed);
    EXPECT_EQ(settings.Ghost(), !GetParam().completed) << "a new choice mends it";
}

INSTANTIATE_TEST_SUITE_P(
    GameSettings, DamagedGhostSetting,
    ::testing::Values(Damage{"TwoBeforeACompletion", false, [] { PlayerPrefs::SetInt("Ghost", 2); },
                             "2 is neither 0 nor 1; the ghost stays off"},
                      Damage{"NegativeAfterOne", true, [] { PlayerPrefs::SetInt("Ghost", -1); },
                             "-1 is neither 0 nor 1; the ghost stays on"},
                      Damage{"TextAfterOne", true, [] { PlayerPrefs::SetString("Ghost", "yes"); },
                             "is not a number; the ghost stays on"}),
    testing_support::CaseName());

}  // namespace
