// Where the game keeps its files in the user's data folder (XDG rules on Linux).
#pragma once

#include <string>

namespace engine {

// The user's data folder for Quillon/Dunmere (SDL's pref path), ending in "/"; it exists.
std::string UserDataFolder();
// The preferences database: the user's data folder plus "prefs.db".
std::string DefaultPrefsPath();
// The same place worked out from $XDG_DATA_HOME or $HOME, for when SDL cannot say.
std::string PrefsPathFromEnvironment();

}  // namespace engine
