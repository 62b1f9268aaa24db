// Plays the scenario files under tests/scenarios through the real binary and
// reads back their reports, for end-to-end tests of the shipped content.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testing_support {

// The report of the shipped scenario `file`, played with `prefs` laid over its own
// and the objects named in `watch` watched besides its own.
nlohmann::json PlayShippedScenario(const std::string& file,
                                   const nlohmann::json& prefs = nlohmann::json::object(),
                                   const std::vector<std::string>& watch = {});
// A normal flow writes no error line.
void ExpectNoErrorLines(const nlohmann::json& report);

}  // namespace testing_support
