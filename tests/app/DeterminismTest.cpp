// A scenario played twice in one process plays the same bits: nothing in a run
// may depend on the wall clock, on addresses or on what an earlier run left.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/modes/HeadlessRunner.h"
#include "app/modes/Scenario.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/CaseName.h"
#include "support/WorldHash.h"

namespace {

namespace fs = std::filesystem;
using namespace Quillon::Dunmere::App;

const fs::path kScenarios = fs::path(DUNMERE_TEST_DATA).parent_path() / "scenarios";

// The world's hash after every frame of the scenario; `withInput` false plays it untouched.
std::vector<uint64_t> FrameHashes(const std::string& file, bool withInput = true) {
    std::string error;
    std::optional<Scenario> scenario = LoadScenario((kScenarios / file).string(), error);
    EXPECT_TRUE(scenario) << error;
    if (!scenario) return {};
    if (!withInput) scenario->input.clear();
    engine::Debug::SetConsoleEcho(false);
    std::vector<uint64_t> hashes;
    {
        std::unique_ptr<GameSession> session = StartScenario(AppOptions{}, *scenario, error);
        EXPECT_TRUE(session && error.empty()) << error;
        if (!session || !error.empty()) return {};
        PlayFrames(session->Runtime(), *scenario, [&](engine::Runtime& rt) {
            hashes.push_back(testing_support::WorldHash(rt.activeScene()));
        });
    }
    return hashes;
}

struct RunCase {
    std::string name;
    std::string file;
};

void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.file;
}

class PlayedTwice : public ::testing::TestWithParam<RunCase> {};

TEST_P(PlayedTwice, TheWorldHashesTheSameAtEveryFrame) {
    const std::vector<uint64_t> first = FrameHashes(GetParam().file);
    const std::vector<uint64_t> second = FrameHashes(GetParam().file);
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    const auto parted = std::mismatch(first.begin(), first.end(), second.begin());
    EXPECT_EQ(parted.first, first.end())
        << "the runs part at frame " << (parted.first - first.begin()) << " of " << first.size();
    // A hash that saw nothing would pass too: the world must move under it (menus and
    // the pause after a death hold still, so not at every frame).
    EXPECT_GT(std::set<uint64_t>(first.begin(), first.end()).size(), 100u);
}

// Death and respawn; a flag on a ceiling in a portal level; a level entered from
// the main menu and left for it again, so one run holds three scene loads.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, PlayedTwice,
    ::testing::Values(RunCase{"DeathThenGoal", "L01S01_DeathThenGoal.json"},
                      RunCase{"FlagOnTheCeiling", "L02S05_FlagOnTheCeiling.json"},
                      RunCase{"FromTheMainMenuAndBack", "MainMenu_FirstLevelAndBack.json"}),
    testing_support::CaseName{});

// The hash sees the player: the same level left untouched parts from the run
// that plays it.
TEST(WorldHash, PartsWhenTheInputDiffers) {
    const std::vector<uint64_t> played = FrameHashes("L01S01_ToTheGoal.json");
    const std::vector<uint64_t> untouched = FrameHashes("L01S01_ToTheGoal.json", false);
    ASSERT_EQ(played.size(), untouched.size());
    EXPECT_NE(played.back(), untouched.back());
}

}  // namespace
