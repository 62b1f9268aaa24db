// The desktop window of the game: opens it as the current runtime's render
// target and turns its mouse, touch, key and focus events into platform
// events, so the window feeds the same input path as a scripted run.
#pragma once

#include <string>
#include <vector>

namespace engine {

class GameWindow {
public:
    struct Settings {
        std::string title = "Dunmere";
        // A PNG shown as the window's icon; none keeps the system's.
        std::string iconPath;
        int width = 540;  // window size; shrunk to fit the desktop
        int height = 960;
        // The screen size the game sees; 0 follows the window's size.
        int screenWidth = 0;
        int screenHeight = 0;
    };

    // Where the window sits on the desktop, kept between runs by the app.
    struct Placement {
        int x = 0, y = 0;
        int width = 0, height = 0;  // the windowed size, also while full screen
        bool fullScreen = false;
    };

    // False with an error line when no window can be opened.
    static bool Open(const Settings& settings);
    // Moves pending window events into PlatformEvents; false once the window is closed.
    static bool PumpEvents();
    static void Close();
    static bool IsOpen();
    // The open window's placement; zeros without a window.
    static Placement placement();
    // Moves and sizes the open window; a place off every display comes back onto
    // the first one, and a size below the smallest usable one is raised to it.
    static void ApplyPlacement(const Placement& placement);
    // Whether showing a frame waits for the display's refresh (vsync).
    static bool presentWaitsForDisplay();
    // The files dropped on the window since the last call, oldest first; what a dropped
    // file means is the program's to say, so they never reach the game as input.
    static std::vector<std::string> TakeDroppedFiles();
    // Hands a path to TakeDroppedFiles as a drop would (tests, which drag nothing).
    static void DropFile(const std::string& path);
};

}  // namespace engine
