// The jump arc assist's stored setting: off until turned on, kept across a
// restart of the game, and off again, with one error line, when the stored
// value is damaged.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/data/GameSettingsDataHolder.h"
#include "game/player/PlayerJumpArc.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/PlayerWorld.h"
#include "support/ScopedPrefs.h"
#include "support/TestFolder.h"

using engine::PlayerPrefs;
using Quillon::Dunmere::GameSettingsDataHolder;
using Quillon::Dunmere::PlayerJumpArc;

namespace {

using Session = testing_support::ScopedPrefs;

// Whether a player spawned now shows the arc.
bool SpawnedPlayerShowsTheArc() {
    // Builds a new world on each call, because the question is what a player sees who spawns under
    // the setting as it is now. The floor is there before the player, and one step runs before the
    // answer is read. The player must carry a PlayerJumpArc; the result is not checked for null.
    testing_support::PlayerWorld w;
    w.Box("Floor", {0, -1}, {19, 1});
    auto& player = w.SpawnPlayer({0, 0});
    w.Steps(1);
    return player.GetComponentInChildren<PlayerJumpArc>(true)->On();
}

TEST(JumpArcSetting, IsOffUntilTurnedOnAndKeptAcrossARestart) {
    engine::Debug::SetConsoleEcho(false);
    testing_support::TestFolder folder;
    const std::string file = folder.File("prefs.db");
    {
        // The preferences close with the block, so the next session can learn the choice only from
        // the file.
        Session first(file);
        GameSettingsDataHolder settings;
        EXPECT_FALSE(settings.JumpArc()) << "off on a first start";
        EXPECT_FALSE(PlayerPrefs::HasKey("JumpArc")) << "reading stores nothing";
        EXPECT_FALSE(SpawnedPlayerShowsTheArc());
        settings.SetJumpArc(true);
    }
    {
        Session second(file);
        GameSettingsDataHolder settings;
        EXPECT_TRUE(settings.JumpArc());
        EXPECT_TRUE(SpawnedPlayerShowsTheArc());
        settings.SetJumpArc(false);
    }
    Session third(file);
    EXPECT_FALSE(GameSettingsDataHolder().JumpArc()) << "turning it off is kept too";
    // The fallback of -1 tells a stored 0 from a missing key, which JumpArc() alone would also
    // read as off.
    EXPECT_EQ(PlayerPrefs::GetInt("JumpArc", -1), 0);
}

// No field for the expected answer is needed: the default is off in each case, whatever the player
// has done.
struct Damage {
    std::string name;
    std::function<void()> store;
    std::string says;
};

class DamagedJumpArcSetting : public ::testing::TestWithParam<Damage> {
protected:
    DamagedJumpArcSetting() { engine::Debug::SetConsoleEcho(false); }
    testing_support::ScopedPrefs prefs;
    engine::LogCapture log;
};

TEST_P(DamagedJumpArcSetting, ReadsAsOffWithOneErrorLine) {
    GetParam().store();
    GameSettingsDataHolder settings;
    EXPECT_FALSE(settings.JumpArc());
    // The second read checks that the error is not logged again.
    EXPECT_FALSE(settings.JumpArc());
    EXPECT_EQ(testing_support::ErrorsMentioning(log, "\"JumpArc\""), 1)
        << "once, however often it is read";
    EXPECT_EQ(testing_support::ErrorsMentioning(log, GetParam().says), 1);
    // Spawned after the log lines are counted, so anything this player's own read of the setting
    // logs stays out of the counts.
    EXPECT_FALSE(SpawnedPlayerShowsTheArc()) << "the player plays on without the arc";
    // On is the opposite of the default, so reading it back shows that the new value replaced the
    // damaged one.
    settings.SetJumpArc(true);
    EXPECT_TRUE(settings.JumpArc()) << "a new choice mends it";
}

INSTANTIATE_TEST_SUITE_P(
    GameSettings, DamagedJumpArcSetting,
    ::testing::Values(
        Damage{"Two", [] { PlayerPrefs::SetInt("JumpArc", 2); }, "2 is neither"},
        Damage{"Negative", [] { PlayerPrefs::SetInt("JumpArc", -1); }, "-1 is neither"},
        Damage{"Text", [] { PlayerPrefs::SetString("JumpArc", "on"); }, "is not a number"}),
    testing_support::CaseName());

}  // namespace
