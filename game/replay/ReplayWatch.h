// Watching a replay in the game: it plays on a copy of the stored preferences with
// usage events muted, so nothing it does is the player's progress, and leaving it
// puts the player's own preferences back and opens the scene it was watched from.
#pragma once

#include <string>

#include "engine/input/ReplayFile.h"

namespace Quillon::Dunmere {

class ReplayWatch {
public:
    // Loads `replay.scene` to play it; `returnScene` opens when the player leaves (empty: none).
    static void Watch(engine::Replay replay, const std::string& returnScene);
    static bool Watching();
};

}  // namespace Quillon::Dunmere
