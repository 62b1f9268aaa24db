#include "game/replay/BestRuns.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/replay/RunFingerprint.h"

namespace Quillon::Dunmere {

std::optional<engine::Replay> BestRuns::Of(const std::string& level) {
    const std::string text = engine::PlayerPrefs::Active().GetRun(level);
    if (text.empty()) return std::nullopt;
    std::string error;
    auto replay = engine::ParseReplay(text, "the stored best run of " + level, error);
    if (!replay) engine::Debug::LogError(error);
    return replay;
}

bool BestRuns::Beats(const engine::Replay& candidate, const engine::Replay& best) {
    if (candidate.score != best.score) return candidate.score > best.score;
    return candidate.attemptTime < best.attemptTime;
}

bool BestRuns::Offer(const engine::Replay& run) {
    if (run.outcome != "completed" || run.scene.empty()) return false;
    const std::optional<engine::Replay> best = Of(run.scene);
    // A best of another version of the level is kept until the level as it is now has
    // one of its own; on the same version only a better run replaces it.
    const bool outdated = best && !Raceable(*best) && Raceable(run);
    if (best && !outdated && !Beats(run, *best)) return false;
    engine::PlayerPrefs::Active().SetRun(run.scene, engine::WriteReplay(run));
    return true;
}

bool BestRuns::Raceable(const engine::Replay& best) {
    return best.contentVersion == LevelContentVersion(best.scene);
}

}  // namespace Quillon::Dunmere
