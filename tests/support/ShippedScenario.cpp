/*
 * Plays a scenario from the test data through the real binary, with a test's own prefs and watched
 * names added, and reads back the report. The changes go into a copy in a fresh folder, so the
 * source file stays as it was.
 */
#include "support/ShippedScenario.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/JsonFile.h"
#include "support/RunBinary.h"
#include "support/TestContent.h"

namespace testing_support {

namespace {
const std::filesystem::path kScenarios =
    std::filesystem::path(DUNMERE_TEST_DATA).parent_path() / "scenarios";
}

nlohmann::json PlayShippedScenario(const std::string& file, const nlohmann::json& prefs,
                                   const std::vector<std::string>& watch) {
    nlohmann::json scenario = ReadJson(kScenarios / file);
    // A pref with the same key is replaced; the scenario's others stay.
    for (auto& [key, value] : prefs.items()) scenario["prefs"][key] = value;
    for (const std::string& name : watch) scenario["watch"].push_back(name);
    auto dir = FreshDir("scenario-" + file);
    WriteText(dir / "s.json", scenario.dump());
    EXPECT_EQ(RunScenario(dir / "s.json", dir / "r.json"), 0);
    return ReadJson(dir / "r.json");
}

void ExpectNoErrorLines(const nlohmann::json& report) {
    // A line without a level reads as an empty string and passes.
    for (const auto& line : report["log"])
        EXPECT_NE(line.value("level", std::string()), "error") << line["text"];
}

}  // namespace testing_support
