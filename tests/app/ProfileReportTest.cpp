// The frame profile in a headless run's report: its fields, and that timing
// only ever lands there, so two runs of a scenario agree on everything else.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/ShippedScenario.h"

using nlohmann::json;

namespace {

const char* const kStages[] = {"physics", "input", "scripts", "animation", "ui", "drawing"};

TEST(ProfileReport, EachStageHasItsMeanMaxAndFramesWithinTheFramesOwn) {
    const json r = testing_support::PlayShippedScenario("L01S01_ToTheGoal.json");
    ASSERT_TRUE(r.contains("profile"));
    const json& p = r["profile"];
    EXPECT_EQ(p["frames"], r["frames"]);
    const double frameMean = p["frame"]["meanMs"], frameMax = p["frame"]["maxMs"];
    EXPECT_GT(frameMean, 0);
    EXPECT_GE(frameMax, frameMean);
    double meanSum = 0;
    ASSERT_EQ(p["stages"].size(), std::size(kStages));
    for (const char* name : kStages) {
        SCOPED_TRACE(name);
        const json& s = p["stages"][name];
        const double mean = s["meanMs"], max = s["maxMs"];
        EXPECT_GE(mean, 0);
        EXPECT_LE(max, frameMax);
        meanSum += mean;
    }
    // The report's numbers are rounded to a tenth of a microsecond each.
    EXPECT_LE(meanSum, frameMean + 1e-3);
    EXPECT_EQ(p["stages"]["scripts"]["frames"], r["frames"]);
    EXPECT_EQ(p["stages"]["input"]["frames"], r["frames"]);
    // 1200 frames of 1/60 s hold at most 1000 steps of 0.02 s, one a frame.
    const long physics = p["stages"]["physics"]["frames"];
    EXPECT_GT(physics, 0);
    EXPECT_LT(physics, r["frames"].get<long>());
    EXPECT_EQ(p["stages"]["ui"]["frames"], 0) << "a headless run draws nothing";
}

TEST(ProfileReport, TwoRunsOfAScenarioAgreeOnEverythingButTheProfile) {
    // A level with a death and a retry, and a run through three scenes loaded in frames.
    for (const char* file : {"L01S01_DeathThenGoal.json", "Tutorial_Skip.json"}) {
        SCOPED_TRACE(file);
        json first = testing_support::PlayShippedScenario(file);
        json second = testing_support::PlayShippedScenario(file);
        EXPECT_EQ(first["profile"]["frames"], second["profile"]["frames"]);
        for (const char* name : kStages)
            EXPECT_EQ(first["profile"]["stages"][name]["frames"],
                      second["profile"]["stages"][name]["frames"])
                << name << ": which stages ran is part of the run";
        first.erase("profile");
        second.erase("profile");
        EXPECT_EQ(first, second) << "prefs, events, watch, log and the rest";
    }
}

}  // namespace
