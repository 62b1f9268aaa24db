// The best completed run of each level (highest score, then shortest time), kept
// as a replay file beside the preferences, in the same database and as durably.
#pragma once

#include <optional>
#include <string>

#include "engine/input/ReplayFile.h"

namespace Quillon::Dunmere {

class BestRuns {
public:
    // Null when none is stored or the stored one no longer reads (said in the log).
    static std::optional<engine::Replay> Of(const std::string& level);
    // Whether `candidate` beats `best`: a higher score, or the same in less time.
    static bool Beats(const engine::Replay& candidate, const engine::Replay& best);
    // Stores a completed run that beats the stored one; true when it did.
    static bool Offer(const engine::Replay& run);
    // Whether the stored run of `level` was played on the level as it is now.
    static bool Raceable(const engine::Replay& best);
};

}  // namespace Quillon::Dunmere
