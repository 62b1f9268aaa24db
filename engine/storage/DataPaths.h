// Where the game keeps its files in the user's data folder (XDG rules on Linux).
#pragma once

#include <string>

namespace engine {

// The preferences database: SDL's pref path for Quillon/Dunmere, plus "prefs.db".
std::string DefaultPrefsPath();
// The same place worked out from $XDG_DATA_HOME or $HOME, for when SDL cannot say.
std::string PrefsPathFromEnvironment();

}  // namespace engine
