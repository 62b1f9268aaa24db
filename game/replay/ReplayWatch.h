// Watching a replay in the game: it plays on a copy of the stored preferences with
// usage events muted, so nothing it does is the player's progress, and leaving it
// puts the player's own preferences back and opens the scene it was watched from.
#pragma once

#include <functional>
#include <string>

#include "engine/input/ReplayFile.h"

namespace Quillon::Dunmere {

class ReplayWatch {
public:
    // Loads `replay.scene` to play it; `returnScene` opens when the player leaves (empty: none).
    // `onLeave` runs once the player's preferences are back, before `returnScene` loads.
    static void Watch(engine::Replay replay, const std::string& returnScene,
                      std::function<void()> onLeave = {});
    // Plays the stored best run of `level` (a run of another version of the level too, said
    // in the log); false, with nothing changed, when there is none that reads.
    static bool WatchBest(const std::string& level, const std::string& returnScene,
                          std::function<void()> onLeave = {});
    static bool Watching();
};

}  // namespace Quillon::Dunmere
