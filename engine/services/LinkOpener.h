// Hands a link to the desktop to open outside the game (normally the system
// browser). xdg-open is started directly with the link as its one argument,
// never through a shell, so no link can turn into a command.
#pragma once

#include <string>
#include <vector>

namespace engine {

class LinkOpener {
public:
    // http, https and mailto links only; false with an error line for any other
    // link or when the opener cannot be started.
    static bool Open(const std::string& link);
    // A local file as a file:// link (the web view hands it only pages it copied); false
    // with an error line when `path` is not an absolute path to a regular file.
    static bool OpenLocalFile(const std::string& path);
    // Collects openers that have finished, reporting those that said they failed.
    static void ReapFinished();
    // Waits for every opener started so far; their exit codes, in start order.
    static std::vector<int> WaitForAll();
    // The program started with the link (default "xdg-open", looked up in PATH);
    // tests name a recorder instead.
    static void SetProgram(const std::string& program);
    static const std::string& program();
    // Headless runs (tests, replays, the soak) hand nothing to the desktop: a link
    // is then told in one information line and counts as handled.
    static void SetLaunching(bool launching);
};

}  // namespace engine
