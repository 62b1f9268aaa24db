#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/JsonFile.h"
#include "support/RunBinary.h"
#include "support/TestContent.h"

using nlohmann::json;
using testing_support::FreshDir;
using testing_support::ReadContentJson;
using testing_support::ReadJson;
using testing_support::RunScenario;
using testing_support::WriteText;

namespace {

// The player sample played through the click panel alone: a tap starts the
// run after the spawn, and a held press jumps over the spikes or not at all.
json Play(const std::string& name, const std::string& jump) {
    auto dir = FreshDir(name);
    WriteText(dir / "s.json", R"({"scene": "PlayerSample", "seconds": 4, "fps": 60,
        "input": [{"at": 1.2, "down": [540, 900]}, {"at": 1.25, "up": true})" +
                                  jump + R"(], "watch": ["Player"]})");
    EXPECT_EQ(RunScenario(dir / "s.json", dir / "r.json"), 0);
    return ReadJson(dir / "r.json");
}

int Deaths(const json& report) {
    int n = 0;
    for (auto& e : report["events"]) n += e["data"]["name"] == "PlayerDead";
    return n;
}

TEST(PlayerSampleScenario, AHeldPressJumpsOverTheSpikes) {
    json r = Play("player-sample-jump",
                  R"(, {"at": 2.45, "down": [540, 900]}, {"at": 2.8, "up": true})");
    EXPECT_EQ(Deaths(r), 0);
    EXPECT_GT(r["watch"]["Player"]["position"][0].get<double>(), 3.0) << "landed beyond the spikes";
    for (auto& l : r["log"]) EXPECT_NE(l["level"], "error") << l["text"];
}

TEST(PlayerSampleScenario, RunningIntoTheSpikesDiesOnce) {
    json r = Play("player-sample-die", "");
    EXPECT_EQ(Deaths(r), 1);
}

// The sample has no flags to plant, so it turns the drag cancel off: a dragged
// press still charges and jumps, and nothing asks for a flag menu it lacks.
TEST(PlayerSampleScenario, ADraggedPressJumpsWithoutErrors) {
    json r = Play("player-sample-drag",
                  R"(, {"at": 2.45, "down": [540, 900]}, {"at": 2.6, "move": [900, 900]},
                     {"at": 2.8, "up": true})");
    EXPECT_EQ(Deaths(r), 0);
    EXPECT_GT(r["watch"]["Player"]["position"][0].get<double>(), 3.0) << "landed beyond the spikes";
    for (auto& l : r["log"]) EXPECT_NE(l["level"], "error") << l["text"];
}

}  // namespace
