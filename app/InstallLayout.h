// Where a game finds what it ships with when no option names it: the content folder and the
// pictures the build drew from it (the level cards), for an installed game and for one run
// from its build tree alike.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Quillon::Dunmere::App {

struct ContentPlace {
    std::string content;    // holds project.json
    std::string generated;  // holds resources/ with the level cards; may be empty
};

// The folders an installed game keeps its data in, below a prefix (/usr for the package).
inline constexpr const char* kInstalledDataFolder = "share/games/dunmere";

// This program's own file; empty when the system does not say.
std::string ProgramPath();

// The places tried, in order: the installed layout relative to the program (so an unpacked
// package plays from wherever it was unpacked), the build tree for a program that lives in
// it, then the installed data folder of /usr.
std::vector<ContentPlace> ContentCandidates(const std::string& programPath);

// The first candidate whose content folder has a project.json.
std::optional<ContentPlace> FindContent(const std::vector<ContentPlace>& candidates);

}  // namespace Quillon::Dunmere::App
