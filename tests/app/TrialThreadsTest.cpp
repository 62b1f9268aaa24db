// Solver trials played on threads of one process end as the same trials do played
// one after another on the test's own thread: no state of a run leaks into another.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/solver/PressScript.h"
#include "app/solver/TrialRunner.h"
#include "app/solver/TrialThreads.h"
#include "engine/core/Log.h"

namespace {

using namespace Quillon::Dunmere::App;

// Presses at different times, so the trials part early and die, reach orbs or the goal.
std::vector<PressScript> Scripts() {
    std::vector<PressScript> scripts;
    for (int k = 0; k < 8; ++k)
        scripts.push_back({{{198 + 7 * k, 201 + 7 * k}, {246 + 11 * k, 288 + 5 * k}}});
    return scripts;
}

TEST(TrialThreads, FourThreadsEndEachTrialAsItEndsAlone) {
    engine::Debug::SetConsoleEcho(false);
    AppOptions options;
    options.scene = "L01S01";
    constexpr int kFrames = 12 * 60;
    const std::vector<PressScript> scripts = Scripts();

    TrialRunner runner(options);
    std::map<int, std::string> alone;
    for (int id = 0; id < static_cast<int>(scripts.size()); ++id)
        alone[id] = TrialOutcomeLine(id, runner.Play(scripts[id], kFrames));

    std::map<int, std::string> threaded;
    {
        TrialThreads threads(4, options);
        for (int id = 0; id < static_cast<int>(scripts.size()); ++id)
            ASSERT_TRUE(threads.Send(id % 4, TrialRequestLine(id, scripts[id], kFrames)));
        // Bounded by rounds, not the clock: a lost answer fails instead of hanging.
        for (int round = 0; round < 600 && threaded.size() < scripts.size(); ++round)
            for (const auto& [worker, line] : threads.Receive(100)) {
                int id = 0;
                TrialOutcome outcome;
                ASSERT_TRUE(ReadTrialOutcome(line, id, outcome)) << line;
                threaded[id] = line;
            }
    }
    ASSERT_EQ(threaded.size(), scripts.size());
    EXPECT_EQ(threaded, alone);
    // The scripts make different runs, or the comparison would prove little.
    std::map<std::string, int> distinct;
    for (const auto& [id, line] : alone) distinct[line.substr(line.find(','))]++;
    EXPECT_GT(distinct.size(), 3u);
}

}  // namespace
