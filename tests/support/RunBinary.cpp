/*
 * Starts a program as a child process, waits for it and returns its exit status. The public
 * functions differ only in the program, arguments and environment they pass to Spawn, which
 * collects standard output and error in one log file.
 */
#include "support/RunBinary.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TestContent.h"

extern char** environ;

namespace testing_support {

namespace {

int Spawn(const std::string& program, const std::vector<std::string>& args, char** environment,
          std::string* output) {
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of all, which must not change until the spawn; the null
    // ends the list.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::filesystem::path log = FreshDir("run-output") / "out.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Has to follow the open above: error output is pointed at wherever descriptor 1 leads by
    // then.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environment);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    // Waiting first means the child has ended before its log is read.
    waitpid(pid, &status, 0);
    if (output) {
        std::ifstream in(log);
        std::stringstream s;
        s << in.rdbuf();
        *output = s.str();
    }
    // A child ended by a signal has no exit status and gives -1, the same as a failed start.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int RunDunmere(const std::vector<std::string>& args, std::string* output) {
    return Spawn(DUNMERE_BINARY, args, environ, output);
}

int RunProgram(const std::string& program, const std::vector<std::string>& args,
               std::string* output) {
    return Spawn(program, args, environ, output);
}

int RunDunmereWithout(const std::vector<std::string>& unset, const std::vector<std::string>& args,
                      std::string* output) {
    std::vector<std::string> kept;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        if (std::find(unset.begin(), unset.end(), name) == unset.end()) kept.push_back(entry);
    }
    std::vector<char*> environment;
    // Pointers are taken only once kept is complete, because growing the vector could move its
    // strings.
    for (auto& entry : kept) environment.push_back(entry.data());
    environment.push_back(nullptr);
    return Spawn(DUNMERE_BINARY, args, environment.data(), output);
}

int RunScenario(const std::filesystem::path& scenario, const std::filesystem::path& report,
                const std::vector<std::string>& options) {
    std::vector<std::string> args = {"--headless", "--scenario", scenario.string(), "--report",
                                     report.string()};
    // Options come last, after the report path.
    args.insert(args.end(), options.begin(), options.end());
    return RunDunmere(args);
}

}  // namespace testing_support
