// The ways outside bytes reach the game, one check per kind of file: each takes
// raw bytes as that file (a scene, a shape file, a scenario, a command line, a
// preferences database) and runs them through what reads it, as far as a run
// of the game would take them. The libFuzzer programs and the test suite's
// replay of every input that ever crashed share them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quillon::Dunmere::Fuzz {

struct HostileInput {
    const char* name;  // also the fuzzer's name and its folder of regression cases
    void (*run)(const uint8_t* data, size_t size);
    bool json;  // the bytes are meant as JSON text
};

// Every check, in a fixed order.
const std::vector<HostileInput>& HostileInputs();
const HostileInput* FindHostileInput(std::string_view name);

// A content folder of the shipped content with a folder of the check's own
// beside it, made once per process under the temp folder and removed at exit.
const std::string& FuzzContentRoot();
// Writes `data` to `relativePath` under FuzzContentRoot(), replacing it.
void WriteFuzzFile(const std::string& relativePath, const uint8_t* data, size_t size);

}  // namespace Quillon::Dunmere::Fuzz
