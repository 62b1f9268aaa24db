/*
 * Checks where the preferences file and the user data folder are placed for given values of
 * XDG_DATA_HOME and HOME. ScopedEnvironment overrides a variable for one scope, so an override
 * must be made before the path function is called. Tests that create folders point the variables
 * at a temporary folder, while the table of cases compares only the returned text.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataPaths.h"
#include "support/TestFolder.h"

namespace engine {
namespace {

// Sets or clears an environment variable for one scope and puts the old value back after.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : _name(name) {
        // The old value is copied into a string before Apply runs, since setenv may invalidate the
        // pointer getenv returned.
        if (const char* old = std::getenv(name)) _old = old;
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(_old); }

private:
    void Apply(const std::optional<std::string>& value) {
        // No value and an empty value are different states: the first removes the variable, the
        // second leaves it set to nothing.
        if (value) {
            setenv(_name, value->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataPathsTest, DefaultPathIsInTheDataHomeAndItsFolderExists) {
    Debug::SetConsoleEcho(false);
    testing_support::TestFolder folder;
    ScopedEnvironment xdg("XDG_DATA_HOME", folder.Path());

    std::string path = DefaultPrefsPath();

    EXPECT_EQ(path, folder.Path() + "/Quillon/Dunmere/prefs.db");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() + "/Quillon/Dunmere"));
}

// A relative data home is ignored as the XDG rules say, also where the folder is
// made: the web view is shown pages from it by absolute file addresses.
TEST(DataPathsTest, ARelativeDataHomeGivesTheFolderUnderHome) {
    Debug::SetConsoleEcho(false);
    testing_support::TestFolder folder;
    ScopedEnvironment xdg("XDG_DATA_HOME", std::string("relative/data"));
    ScopedEnvironment home("HOME", folder.Path());

    EXPECT_EQ(UserDataFolder(), folder.Path() + "/.local/share/Quillon/Dunmere/");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() + "/.local/share/Quillon/Dunmere"));
    // If the relative path were used, the folder would appear under the current working directory,
    // which is where this looks.
    EXPECT_FALSE(std::filesystem::exists("relative/data"));
}

TEST(DataPathsTest, EnvironmentFallbackFollowsTheXdgRules) {
    Debug::SetConsoleEcho(false);
    const struct {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;
    } cases[] = {
        {"/data", "/home/wren", "/data/Quillon/Dunmere/prefs.db"},
        {"/data/", "/home/wren", "/data/Quillon/Dunmere/prefs.db"},
        {std::nullopt, "/home/wren", "/home/wren/.local/share/Quillon/Dunmere/prefs.db"},
        {"", "/home/wren", "/home/wren/.local/share/Quillon/Dunmere/prefs.db"},
        {"relative/data", "/home/wren", "/home/wren/.local/share/Quillon/Dunmere/prefs.db"},
        {std::nullopt, std::nullopt, "prefs.db"},
    };
    // A trailing slash is not doubled, so "/data/" and "/data" give the same path. With neither
    // variable set, the result is the bare file name "prefs.db".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(PrefsPathFromEnvironment(), c.expected);
    }
}

}  // namespace
}  // namespace engine
