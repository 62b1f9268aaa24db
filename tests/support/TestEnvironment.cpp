// Every test process, and every game process a test starts, runs without a
// display or a sound device and keeps its files in the build's own test folder,
// never in the user's data folder. Set here rather than through ctest, because
// a ctest ENVIRONMENT list given to gtest_discover_tests arrives cut down to its
// first entry.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        const std::string tmp = DUNMERE_TEST_TMP_DIR;
        std::filesystem::create_directories(tmp + "/xdg");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", (tmp + "/xdg").c_str(), 1);
        setenv("DUNMERE_TEST_TMP", tmp.c_str(), 1);
    }
};

const TestEnvironment kEnvironment;

}  // namespace
