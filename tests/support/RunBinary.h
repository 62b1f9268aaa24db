// Runs the real dunmere binary with arguments (no shell) and returns its exit
// status, so end-to-end tests see exactly what a player's command line does.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

int RunDunmere(const std::vector<std::string>& args, std::string* output = nullptr);
// The same without the named variables in its environment (DISPLAY, say).
int RunDunmereWithout(const std::vector<std::string>& unset, const std::vector<std::string>& args,
                      std::string* output = nullptr);
// Runs another program (a tool of the repository, say) the same way: `program` is its full path.
int RunProgram(const std::string& program, const std::vector<std::string>& args,
               std::string* output = nullptr);
// Plays the scenario file headless and writes its report to `report`, with any
// further options after; the exit status.
int RunScenario(const std::filesystem::path& scenario, const std::filesystem::path& report,
                const std::vector<std::string>& options = {});

}  // namespace testing_support
