#include "engine/storage/DataPaths.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kOrganisation = "Quillon";
constexpr const char* kApplication = "Dunmere";
constexpr const char* kPrefsFile = "prefs.db";

std::string Environment(const char* name) {
    // getenv gives null for an unset variable, which std::string must not receive; unset and empty
    // then look alike to callers.
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

std::string UserDataFolder() {
    // SDL takes a relative XDG_DATA_HOME as it is, which the XDG rules ignore: the
    // pages a web view is shown need an absolute folder.
    const std::string dataHome = Environment("XDG_DATA_HOME");
    if (dataHome.empty() || dataHome.front() == '/') {
        // SDL_GetPrefPath needs no SDL_Init; it also creates the folder.
        if (char* folder = SDL_GetPrefPath(kOrganisation, kApplication)) {
            std::string path = folder;
            SDL_free(folder);
            return path;
        }
        Debug::LogError(std::string("SDL could not find the user data folder: ") + SDL_GetError());
    }
    std::string prefs = PrefsPathFromEnvironment();
    std::string folder = prefs.substr(0, prefs.size() - std::string(kPrefsFile).size());
    std::error_code error;
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    return folder;
}

std::string DefaultPrefsPath() {
    return UserDataFolder() + kPrefsFile;
}

std::string PrefsPathFromEnvironment() {
    std::string base = Environment("XDG_DATA_HOME");
    // The XDG rules ignore a relative data home.
    if (base.empty() || base.front() != '/') {
        std::string home = Environment("HOME");
        if (home.empty()) {
            Debug::LogError("Neither XDG_DATA_HOME nor HOME is set; keeping preferences in " +
                            std::string(kPrefsFile) + " in the working folder");
            return kPrefsFile;
        }
        base = home + "/.local/share";
    }
    // Makes "/data/" and "/data" give the same path, without a double slash.
    if (base.back() == '/') base.pop_back();
    return base + "/" + kOrganisation + "/" + kApplication + "/" + kPrefsFile;
}

}  // namespace engine
