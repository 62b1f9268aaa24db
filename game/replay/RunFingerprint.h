// Short digests that tell whether two runs are the same: the content a level is
// played on, and the state a run leaves behind.
#pragma once

#include <string>

namespace Quillon::Dunmere {

// A hash of what decides a level's play: its map, its record, its scene and the
// level and player templates, read from the content folder.
std::string LevelContentVersion(const std::string& scene);
// A hash of every active object's place and turn (the UI's aside), each body's
// velocity and the random state, as they are now.
std::string RunStateHash();

}  // namespace Quillon::Dunmere
