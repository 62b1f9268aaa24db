// A recorded run as one JSON file (.dunmere-replay): the scene it starts in, the
// content version it was played on, the screen, the random state and the clock at its
// start, its tape, and what the game noted of it (the attempt's frames, its outcome, a
// track of the runner's path). Files come from outside: every field is checked.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputTape.h"

namespace engine {

struct ReplayClock {
    double time = 0, unscaledTime = 0, fixedTime = 0, accumulator = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
};

// One place of the runner on a track, quantised so that a file holds it in a few
// bytes and reads back the same: x, y and the sprite's x scale (its mirror and
// squash) in hundredths, its turn in whole degrees.
struct TrackPoint {
    static constexpr float kUnit = 0.01f;
    int x = 0, y = 0;
    int angle = 0;
    int scaleX = 100;
    bool operator==(const TrackPoint&) const = default;
};

struct Replay {
    static constexpr const char* kFormat = "dunmere-replay";
    static constexpr int kVersion = 1;
    // The most a file may hold: ten hours at 100 frames a second, and input to match.
    static constexpr int kMostFrames = 3600000;
    static constexpr int kMostEvents = 1000000;
    static constexpr int kMostTrackPoints = 200000;

    std::string scene;
    std::string contentVersion;
    int screenWidth = 0, screenHeight = 0;
    std::array<uint32_t, 4> random{};
    ReplayClock clock;
    InputTape tape;
    // The tape frame the attempt began in (its first spawn) and the one it ended in.
    int attemptStart = 0;
    int attemptEnd = 0;
    std::string outcome;  // "completed", "failed", or empty when it was left
    int score = 0;
    std::string rank;
    int goalFrame = -1;      // the tape frame the goal was reached in; -1: never
    double attemptTime = 0;  // game seconds from the attempt's start to its end
    // The runner's place every `trackPeriod` seconds of the attempt's game time, the
    // first at `trackStart` (the runner comes a while after the attempt starts).
    float trackPeriod = 0.1f;
    float trackStart = 0;
    std::vector<TrackPoint> track;
    std::string stateHash;  // of bodies, velocities and the random state at the end
};

// The file's text; frame times are run-length coded, input frames counted from the last.
std::string WriteReplay(const Replay& replay);
// Null with `error` naming the file (as `name`) and the JSON path of each bad field.
std::optional<Replay> ParseReplay(std::string_view text, const std::string& name,
                                  std::string& error);
std::optional<Replay> LoadReplay(const std::string& path, std::string& error);
// True when `text` looks like a replay file rather than a scenario.
bool IsReplayText(std::string_view text);

}  // namespace engine
