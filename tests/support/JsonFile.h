// JSON documents read from disk: scenario files and reports, and the shipped
// content that tests compare against.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace testing_support {

// The document in `path`; a missing or broken file throws, which fails the test.
nlohmann::json ReadJson(const std::filesystem::path& path);
// A shipped content file by its content path ("templates/Player.json").
nlohmann::json ReadContentJson(const std::string& contentPath);

}  // namespace testing_support
