// Keeps the tape of each visit to a level and turns an attempt that ends into a
// replay: recorded from the scene's first frame (so that watching it again starts
// from a freshly loaded level, as the attempt did), with the attempt's own frames,
// outcome and the runner's path marked on it. A replay armed for a level plays
// instead of being recorded.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/ReplayFile.h"

namespace Quillon::Dunmere {

class RunRecorder {
public:
    // The level scene `scene` was loaded (its GameCore wakes): records, or plays
    // the armed replay, from this frame on.
    static void SceneStarted(const std::string& scene);
    static void SceneEnded();
    // A new attempt spawns its stage (the first of the visit, or a retry).
    static void AttemptStarted();
    static void GoalReached();
    // The end menu shows: the attempt is cut from the tape and kept.
    static void AttemptEnded(bool completed, int score, const std::string& rank);
    // The runner's place and its sprite's turn (degrees) and x scale, given each
    // physics step while an attempt is on; kept every track period of the attempt.
    static void TrackRunner(engine::Vector2 position, float angle, float scaleX);
    // The track the attempt on has so far, on the attempt's own time.
    static const std::vector<engine::TrackPoint>& Track();
    static float TrackStart();

    // The tape frame being played now.
    static int CurrentFrame();
    // Game seconds since the attempt started.
    static double AttemptTime();
    static bool AttemptRunning();
    // The tape frame the attempt on (or the last one) started in: tells attempts apart.
    static int AttemptStartFrame();
    // What the last attempt that ended left (recorded or played).
    static const std::optional<engine::Replay>& LastAttempt();

    // The next load of `replay.scene` plays it; `left` runs when the player leaves it.
    static void Arm(engine::Replay replay, std::function<void()> left);
    static bool Armed();
    // The replay playing now, if one is.
    static const engine::Replay* Playing();
};

}  // namespace Quillon::Dunmere
