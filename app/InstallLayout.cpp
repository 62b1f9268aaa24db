#include "app/InstallLayout.h"

#include <filesystem>
#include <system_error>

namespace Quillon::Dunmere::App {

namespace fs = std::filesystem;

namespace {

ContentPlace InstalledUnder(const fs::path& prefix) {
    const fs::path data = prefix / kInstalledDataFolder;
    return {(data / "content").string(), (data / "generated").string()};
}

bool Inside(const fs::path& file, const fs::path& folder) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(folder, error);
    if (error || canonical.empty()) return false;
    return file.string().starts_with(canonical.string() + "/");
}

}  // namespace

std::string ProgramPath() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

std::vector<ContentPlace> ContentCandidates(const std::string& programPath) {
    std::vector<ContentPlace> places;
    if (programPath.empty()) return {InstalledUnder("/usr")};
    const fs::path program(programPath);
    // /usr/games/dunmere reads /usr/share/games/dunmere; so does any other prefix.
    places.push_back(InstalledUnder(program.parent_path().parent_path()));
#ifdef DUNMERE_BUILD_DIR
    // Only a program that itself lives in the build tree reads the repository's content: an
    // installed game never takes data from a folder that merely has the build's name here.
    if (Inside(program, DUNMERE_BUILD_DIR))
        places.push_back({DUNMERE_CONTENT_DIR, DUNMERE_GENERATED_DIR});
#endif
    places.push_back(InstalledUnder("/usr"));
    return places;
}

std::optional<ContentPlace> FindContent(const std::vector<ContentPlace>& candidates) {
    for (const ContentPlace& place : candidates) {
        std::error_code error;
        if (fs::is_regular_file(fs::path(place.content) / "project.json", error)) return place;
    }
    return std::nullopt;
}

}  // namespace Quillon::Dunmere::App
