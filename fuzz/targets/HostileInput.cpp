/*
 * Holds the table of checks and the scratch content folder they share. A caller picks an entry, by
 * walking the table or by name, and calls its function pointer with raw bytes. The first request
 * for the folder builds it and registers its removal.
 */
#include "fuzz/targets/HostileInput.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz/targets/Targets.h"

namespace Quillon::Dunmere::Fuzz {

namespace fs = std::filesystem;

namespace {

// Real folders holding links to each shipped entry, so the checks can add files
// of their own beside the shipped ones without ever writing into content/.
void MirrorContent(const fs::path& from, const fs::path& to) {
    // Two levels are walked: content/a/b becomes a link b inside a real folder a, and a folder
    // nested deeper is one link to the shipped one.
    for (const auto& entry : fs::directory_iterator(from)) {
        const fs::path target = to / entry.path().filename();
        if (!entry.is_directory()) {
            fs::create_symlink(entry.path(), target);
            continue;
        }
        fs::create_directory(target);
        for (const auto& inner : fs::directory_iterator(entry.path()))
            fs::create_symlink(inner.path(), target / inner.path().filename());
    }
}

fs::path MakeRoot() {
    std::string pattern = (fs::temp_directory_path() / "dunmere-fuzz-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern then holds the folder's actual path.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    MirrorContent(DUNMERE_CONTENT_DIR, pattern);
    return pattern;
}

void RemoveRoot() {
    std::error_code ignored;
    // Deletes the links, not what they point at; the error_code form keeps a failure from throwing
    // out of an exit handler.
    fs::remove_all(FuzzContentRoot(), ignored);
}

}  // namespace

const std::vector<HostileInput>& HostileInputs() {
    static const std::vector<HostileInput> inputs = {
        {"scene", &RunScene, true},       {"template", &RunTemplate, true},
        {"asset", &RunAsset, true},       {"shape", &RunShape, true},
        {"animator", &RunAnimator, true}, {"tiledmap", &RunTiledMap, true},
        {"scenario", &RunScenario, true}, {"commandline", &RunCommandLine, false},
        {"prefs", &RunPrefs, false},      {"replay", &RunReplay, true},
    };
    return inputs;
}

// The result points into the static table, so callers must not free it; an unknown name gives
// null.
const HostileInput* FindHostileInput(std::string_view name) {
    for (const HostileInput& input : HostileInputs())
        if (name == input.name) return &input;
    return nullptr;
}

const std::string& FuzzContentRoot() {
    // Never destroyed, so the removal at exit still finds it.
    static const std::string* root = [] {
        auto* made = new std::string(MakeRoot().string());
        std::atexit(&RemoveRoot);
        return made;
    }();
    return *root;
}

void WriteFuzzFile(const std::string& relativePath, const uint8_t* data, size_t size) {
    const fs::path path = fs::path(FuzzContentRoot()) / relativePath;
    fs::create_directories(path.parent_path());
    // Truncating means a 10-byte input after a 100-byte one leaves no old tail.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace Quillon::Dunmere::Fuzz
