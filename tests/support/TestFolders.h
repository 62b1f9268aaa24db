// Who removes the folders the tests make: each belongs to the test that was
// running when it was made (or to the whole process), and goes when its owner
// ends, unless that failed, so a failing test leaves its files to look at.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

enum class FolderLife {
    Test,     // removed when the running test ends (the process, outside a test)
    Process,  // shared by the tests of one process, removed when it ends
};

class TestFolders {
public:
    // The one the test program uses; it removes folders as gtest reports tests ending.
    static TestFolders& Program();

    void Adopt(const std::filesystem::path& folder, FolderLife life);
    void TestStarted();
    // Removes the folders of the test that ended, or keeps them when it failed;
    // returns the line that says where they are kept (empty when none were).
    std::string TestEnded(const std::string& test, bool failed);
    std::string ProcessEnded(bool failed);

private:
    std::string Settle(std::vector<std::filesystem::path>& folders, const std::string& owner,
                       bool failed);

    std::mutex _mutex;
    bool _inTest = false;
    std::vector<std::filesystem::path> _test, _process;
};

}  // namespace testing_support
