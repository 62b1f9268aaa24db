// A fresh folder per test under $DUNMERE_TEST_TMP (or the system temp folder), removed after.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TestContent.h"

namespace testing_support {

// Ties a folder to the lifetime of one object. FreshDir has also registered it for removal at the
// end of the test; whichever comes second finds nothing left to remove.
class TestFolder {
public:
    TestFolder() : _path(FreshDir("prefs").string()) {}
    ~TestFolder() {
        // An error here is dropped, because an exception leaving a destructor would end the
        // program.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    // A copy would remove the same folder a second time, while the other object still used it.
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& Path() const { return _path; }
    std::string File(const std::string& name) const { return _path + "/" + name; }

    static std::vector<char> ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened reads as an empty vector, just like an empty file.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::string& path, const std::vector<char>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::string _path;
};

}  // namespace testing_support
