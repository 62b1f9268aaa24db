// Every input that ever crashed a hostile-input check, kept under
// tests/data/fuzz/<check>/, played again through the same check: it must run
// to the end (the asan preset also sees what it does to memory).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "fuzz/targets/HostileInput.h"
#include "support/CaseName.h"

namespace {

namespace fs = std::filesystem;
using Quillon::Dunmere::Fuzz::FindHostileInput;

struct ReplayCase {
    std::string name;
    std::string check;
    fs::path file;
};

std::string Identifier(const std::string& text) {
    std::string out;
    bool upper = true;
    for (char ch : text) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
        upper = false;
    }
    return out;
}

std::vector<ReplayCase> Cases() {
    std::vector<ReplayCase> cases;
    for (const auto& folder : fs::directory_iterator(fs::path(DUNMERE_TEST_DATA) / "fuzz"))
        for (const auto& file : fs::directory_iterator(folder.path())) {
            const std::string check = folder.path().filename().string();
            cases.push_back({Identifier(check) + "_" + Identifier(file.path().stem().string()),
                             check, file.path()});
        }
    std::sort(cases.begin(), cases.end(),
              [](const ReplayCase& a, const ReplayCase& b) { return a.name < b.name; });
    return cases;
}

class HostileInputReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(HostileInputReplay, RunsToTheEnd) {
    const auto* check = FindHostileInput(GetParam().check);
    ASSERT_NE(check, nullptr) << "no check named after the folder " << GetParam().check;
    std::ifstream in(GetParam().file, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    check->run(bytes.data(), bytes.size());
}

INSTANTIATE_TEST_SUITE_P(EverCrashed, HostileInputReplay, ::testing::ValuesIn(Cases()),
                         testing_support::CaseName());

// The checks themselves reach what they are meant to: a shipped file given to each is
// read and accepted, so a wrong path in a check cannot pass for hardening. The file
// plays out of its place (no catalogue record, no input manager), so only the lines
// that say the fuzz file itself was refused or not found count.
struct ShippedCase {
    std::string name;
    std::string check;
    fs::path file;
};

class HostileInputShipped : public ::testing::TestWithParam<ShippedCase> {};

bool RefusesTheFile(const std::string& text) {
    for (const char* sign : {"Fuzz.", "not loaded", "missing file", "malformed", "scenario"})
        if (text.find(sign) != std::string::npos) return true;
    return false;
}

TEST_P(HostileInputShipped, IsReadAndAccepted) {
    const auto* check = FindHostileInput(GetParam().check);
    ASSERT_NE(check, nullptr);
    std::ifstream in(GetParam().file, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty()) << GetParam().file;
    engine::LogCapture log;
    check->run(bytes.data(), bytes.size());
    std::string errors;
    for (const auto& line : log.lines())
        if (line.level == engine::LogLevel::Error && RefusesTheFile(line.text))
            errors += line.text + "\n";
    EXPECT_TRUE(errors.empty()) << errors;
}

const fs::path kContent = DUNMERE_CONTENT_DIR;

INSTANTIATE_TEST_SUITE_P(
    Checks, HostileInputShipped,
    ::testing::Values(ShippedCase{"Scene", "scene", kContent / "scenes/L01S01.json"},
                      ShippedCase{"Template", "template", kContent / "templates/Player.json"},
                      ShippedCase{"Asset", "asset", kContent / "assets/LevelData/L01S01.json"},
                      ShippedCase{"Shape", "shape", kContent / "sprites/Circle.shape.json"},
                      ShippedCase{"Animator", "animator", kContent / "animators/PauseMenu.json"},
                      ShippedCase{"TiledMap", "tiledmap", kContent / "levels/L01S01.tmj"},
                      ShippedCase{
                          "Scenario", "scenario",
                          fs::path(DUNMERE_TEST_DATA) / "../scenarios/L01S01_ToTheGoal.json"}),
    testing_support::CaseName());

}  // namespace
