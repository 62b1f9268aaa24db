/*
 * Parses JSON from disk; a file that cannot be opened reads as empty input, which makes parse
 * throw.
 */
#include "support/JsonFile.h"

#include <fstream>

namespace testing_support {

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

nlohmann::json ReadContentJson(const std::string& contentPath) {
    return ReadJson(std::filesystem::path(DUNMERE_CONTENT_DIR) / contentPath);
}

}  // namespace testing_support
