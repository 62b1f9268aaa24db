// A tap whose press and release reach the game in one frame, as a phone delivers
// them when a frame is late, played in the first level at 30, 60 and 144 frames a
// second: on the run it is the shortest hop, as a held press's is.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/CaseName.h"
#include "support/JsonFile.h"
#include "support/RunBinary.h"
#include "support/TestContent.h"

using nlohmann::json;

namespace {

struct RateCase {
    const char* name;
    int fps;
};

class QuickTapTest : public ::testing::TestWithParam<RateCase> {
protected:
    // Where the player is after `seconds` of L01S01 with these taps, each press and
    // release given the same moment.
    json PlayerAfter(double seconds, const std::vector<double>& taps) {
        json input = json::array();
        for (double at : taps) {
            input.push_back({{"at", at}, {"down", {540, 800}}});
            input.push_back({{"at", at}, {"up", true}});
        }
        const json scenario = {
            {"scene", "L01S01"},  {"screen", {1080, 1920}}, {"fps", GetParam().fps}, {"seed", 1},
            {"seconds", seconds}, {"input", input},         {"watch", {"Player"}}};
        auto dir = testing_support::FreshDir(std::string("quick-tap-") + GetParam().name);
        std::ofstream(dir / "run.json") << scenario.dump();
        EXPECT_EQ(testing_support::RunScenario(dir / "run.json", dir / "report.json"), 0);
        json report = testing_support::ReadJson(dir / "report.json");
        for (const json& line : report["log"]) EXPECT_NE(line["level"], "error") << line["text"];
        return report["watch"]["Player"]["position"];
    }
};

TEST_P(QuickTapTest, AOneFrameTapOnTheRunIsAHop) {
    // Running from 3 s along the floor; a second quick tap at 3.3 s lifts the runner.
    const json running = PlayerAfter(3.5, {3.0});
    const json hopping = PlayerAfter(3.5, {3.0, 3.3});
    EXPECT_GT(hopping[1].get<double>(), running[1].get<double>() + 0.2)
        << "no hop: the tap was lost (the runner is at y " << hopping[1] << ")";
}

INSTANTIATE_TEST_SUITE_P(Rates, QuickTapTest,
                         ::testing::Values(RateCase{"Fps30", 30}, RateCase{"Fps60", 60},
                                           RateCase{"Fps144", 144}),
                         testing_support::CaseName());

}  // namespace
