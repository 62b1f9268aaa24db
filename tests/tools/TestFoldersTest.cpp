// The folders tests make go when their test ends, unless it failed: a full run
// once left hundreds of megabytes of them behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/CaseName.h"
#include "support/RunBinary.h"
#include "support/TestContent.h"
#include "support/TestFolders.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FolderLife;
using testing_support::FreshDir;
using testing_support::TestFolders;

// Folders for a TestFolders of the test's own, outside the program's bookkeeping.
fs::path Unowned(const std::string& name) {
    return FreshDir(name, FolderLife::Process);
}

TEST(TestFolders, ATestThatPassesTakesItsFoldersAndLeavesTheProcessOnes) {
    TestFolders folders;
    const fs::path early = Unowned("early"), own = Unowned("own"), shared = Unowned("shared");
    folders.Adopt(early, FolderLife::Test);  // made before any test: the process's
    folders.TestStarted();
    folders.Adopt(own, FolderLife::Test);
    folders.Adopt(shared, FolderLife::Process);
    testing_support::WriteText(own / "file", "x");
    EXPECT_EQ(folders.TestEnded("Suite.Passes", false), "");
    EXPECT_FALSE(fs::exists(own));
    EXPECT_TRUE(fs::exists(early));
    EXPECT_TRUE(fs::exists(shared));
    EXPECT_EQ(folders.ProcessEnded(false), "");
    EXPECT_FALSE(fs::exists(early));
    EXPECT_FALSE(fs::exists(shared));
}

TEST(TestFolders, AFailedTestKeepsItsFoldersAndSaysWhere) {
    TestFolders folders;
    const fs::path own = Unowned("kept");
    folders.TestStarted();
    folders.Adopt(own, FolderLife::Test);
    EXPECT_EQ(folders.TestEnded("Suite.Fails", true),
              "Suite.Fails failed; its folders are kept:\n  " + own.string());
    EXPECT_TRUE(fs::exists(own));
    folders.TestStarted();
    EXPECT_EQ(folders.TestEnded("Suite.Next", false), "") << "kept once, not handed on";
    EXPECT_TRUE(fs::exists(own));
    fs::remove_all(own);
}

// The probe the test below runs in a process of its own: makes a folder, says
// where, and fails when asked to. Registered only in that process, so no other
// run lists it.
class FolderProbe : public ::testing::Test {
public:
    void TestBody() override {
        const fs::path made = FreshDir("probe");
        testing_support::WriteText(std::getenv("DUNMERE_FOLDER_PROBE"), made.string());
        if (std::getenv("DUNMERE_FOLDER_PROBE_FAILS")) ADD_FAILURE() << "asked to fail";
    }
};

const bool kProbeRegistered =
    std::getenv("DUNMERE_FOLDER_PROBE") &&
    ::testing::RegisterTest("FolderProbe", "MakesAFolder", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new FolderProbe; });

struct ProbeCase {
    std::string name;
    bool fails;
};

class TestFoldersInAProcess : public ::testing::TestWithParam<ProbeCase> {};

// The whole path a test's folder takes: made by FreshDir inside a test, removed
// as the test program reports the test passed, kept and named when it failed.
TEST_P(TestFoldersInAProcess, AFolderGoesWithItsTestUnlessItFailed) {
    const fs::path said = FreshDir("probe-said") / "path.txt";
    setenv("DUNMERE_FOLDER_PROBE", said.c_str(), 1);
    if (GetParam().fails) setenv("DUNMERE_FOLDER_PROBE_FAILS", "1", 1);
    std::string output;
    const int status = testing_support::RunProgram(
        fs::read_symlink("/proc/self/exe"), {"--gtest_filter=FolderProbe.MakesAFolder"}, &output);
    unsetenv("DUNMERE_FOLDER_PROBE");
    unsetenv("DUNMERE_FOLDER_PROBE_FAILS");
    EXPECT_EQ(status, GetParam().fails ? 1 : 0) << output;
    std::ifstream in(said);
    const std::string made{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(made.empty()) << output;
    EXPECT_EQ(fs::exists(made), GetParam().fails) << made;
    const std::string kept = "FolderProbe.MakesAFolder failed; its folders are kept:\n  " + made;
    EXPECT_EQ(output.find(kept) != std::string::npos, GetParam().fails) << output;
    fs::remove_all(made);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, TestFoldersInAProcess,
                         ::testing::Values(ProbeCase{"Passed", false}, ProbeCase{"Failed", true}),
                         testing_support::CaseName{});

}  // namespace
