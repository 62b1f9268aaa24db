/*
 * Keeps two lists of folders, one for the running test and one for the process, and empties each
 * when its owner ends. A gtest listener drives it: a test's start and end switch which list Adopt
 * fills, and the end of the program settles the process list. The public methods that touch the
 * lists take the mutex.
 */
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <system_error>

namespace testing_support {

namespace {

// Reports to gtest's own output, which ctest keeps for a failed test.
class FolderJanitor : public ::testing::EmptyTestEventListener {
public:
    explicit FolderJanitor(TestFolders& folders) : _folders(folders) {}

    // Suite set-up runs before this event, so a folder made there falls to the process even when
    // asked for with the life of a test.
    void OnTestStart(const ::testing::TestInfo&) override { _folders.TestStarted(); }
    void OnTestEnd(const ::testing::TestInfo& info) override {
        Say(_folders.TestEnded(std::string(info.test_suite_name()) + "." + info.name(),
                               info.result()->Failed()));
    }
    void OnTestProgramEnd(const ::testing::UnitTest& unit) override {
        Say(_folders.ProcessEnded(unit.Failed()));
    }

private:
    static void Say(const std::string& line) {
        if (line.empty()) return;
        // Flushed at once, so the line keeps its place in the output even if a later test crashes.
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }

    TestFolders& _folders;
};

}  // namespace

TestFolders& TestFolders::Program() {
    // The lambda runs once, on the first call, so the listener is appended a single time however
    // often Program is called.
    static TestFolders* folders = [] {
        auto* made = new TestFolders;
        // gtest owns its listeners and deletes them at exit; the folders outlive it.
        ::testing::UnitTest::GetInstance()->listeners().Append(new FolderJanitor(*made));
        return made;
    }();
    return *folders;
}

// Listening from before the first test, so the first folder made in one has its owner.
const bool kListening = (TestFolders::Program(), true);

void TestFolders::Adopt(const std::filesystem::path& folder, FolderLife life) {
    std::lock_guard lock(_mutex);
    (life == FolderLife::Test && _inTest ? _test : _process).push_back(folder);
}

void TestFolders::TestStarted() {
    std::lock_guard lock(_mutex);
    _inTest = true;
}

std::string TestFolders::TestEnded(const std::string& test, bool failed) {
    std::lock_guard lock(_mutex);
    // Cleared under the same lock as the settling, so a folder adopted from now until the next
    // test starts goes to the process list.
    _inTest = false;
    return Settle(_test, test, failed);
}

std::string TestFolders::ProcessEnded(bool failed) {
    std::lock_guard lock(_mutex);
    return Settle(_process, "the test program", failed);
}

// Call with the mutex held; it takes no lock itself. On failure it only collects the paths, on
// success it deletes the folders.
std::string TestFolders::Settle(std::vector<std::filesystem::path>& folders,
                                const std::string& owner, bool failed) {
    std::string kept;
    for (const std::filesystem::path& folder : folders) {
        if (failed) {
            kept += "\n  " + folder.string();
            continue;
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // Emptied in both cases, so a kept folder is neither reported nor removed again under the next
    // test.
    folders.clear();
    // A failed owner that made no folders gives an empty string, and Say then prints nothing.
    return kept.empty() ? "" : owner + " failed; its folders are kept:" + kept;
}

}  // namespace testing_support
