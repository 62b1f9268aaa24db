// Runs the real dunmere binary with arguments (no shell) and returns its exit
// status, so end-to-end tests see exactly what a player's command line does.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

int RunDunmere(const std::vector<std::string>& args, std::string* output = nullptr);

}  // namespace testing_support
