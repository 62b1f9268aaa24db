#include "support/TestContent.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace testing_support {

std::filesystem::path FreshDir(const std::string& name) {
    const char* base = std::getenv("DUNMERE_TEST_TMP");
    std::filesystem::path root =
        base ? base : std::filesystem::temp_directory_path() / "dunmere-tests";
    std::filesystem::path dir = root / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TempContent::TempContent(const std::string& name) : _root(FreshDir(name)) {}

void TempContent::Write(const std::string& relativePath, const std::string& text) const {
    std::filesystem::path p = _root / relativePath;
    std::filesystem::create_directories(p.parent_path());
    WriteText(p, text);
}

}  // namespace testing_support
