/*
 * Keeps one Xvfb child per process in gServer. Ensure returns at once while that child runs;
 * otherwise it spawns one, reads the display number from a pipe, and only then sets the
 * environment variables that windowing code reads.
 */
#include "support/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace testing_support {
namespace {

pid_t gServer = 0;
bool gStopAtExit = false;

void StopServer() {
    if (gServer <= 0) return;
    kill(gServer, SIGTERM);
    waitpid(gServer, nullptr, 0);
    gServer = 0;
}

// Xvfb writes its display number to `fd` once it accepts clients.
std::string ReadDisplayNumber(int fd) {
    // End of file, an error or 20 seconds without a byte ends the loop as a newline does; with
    // nothing read the string stays empty, which Ensure takes as failure.
    std::string number;
    pollfd ready{fd, POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 20000) > 0 && read(fd, &c, 1) == 1 && c != '\n') number += c;
    return number;
}

}  // namespace

bool XvfbDisplay::Ensure(std::string& why) {
    // With WNOHANG, waitpid gives 0 only while the child still runs; one that has exited is reaped
    // here and replaced below.
    if (gServer > 0 && waitpid(gServer, nullptr, WNOHANG) == 0) return true;
    gServer = 0;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        why = std::string("no pipe for Xvfb: ") + std::strerror(errno);
        return false;
    }
    std::string fd = std::to_string(pipeFds[1]);
    // -terminate: the server goes when its last client does, so a test process that dies
    // takes its server with it.
    const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",    "0",
                          "1280x1024x24", "-nolisten",  "tcp",      "-terminate", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp returns its error code, so the message below uses rc and not errno.
    int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, a server dying early would show only as a timeout, not
    // as end of file.
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        why = std::string("Xvfb did not start (") + std::strerror(rc) + "); install xvfb";
        return false;
    }
    // One registration is enough, since StopServer reads gServer at exit and so stops a later
    // replacement too.
    if (gServer == 0 && !gStopAtExit) {
        std::atexit(StopServer);
        gStopAtExit = true;
    }
    gServer = pid;
    std::string number = ReadDisplayNumber(pipeFds[0]);
    close(pipeFds[0]);
    if (number.empty()) {
        StopServer();
        why = "Xvfb started but named no display";
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    return true;
}

}  // namespace testing_support
