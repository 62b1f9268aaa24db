// Settings a game asks of the platform it runs on as a whole: how many frames
// a second it wants drawn. The window loop paces itself by it; headless runs
// keep their own fixed rate so replays stay the same.
#pragma once

namespace engine {

class Application {
public:
    static constexpr int kDefaultFrameRate = 60;

    // Frames per second the game asks for; 0 or less asks for the platform's default.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // The rate a paced loop runs at: the one asked for, else the default.
    static int effectiveFrameRate();
};

}  // namespace engine
