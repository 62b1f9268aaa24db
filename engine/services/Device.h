// What the game knows of the device it runs on: its model name and screen size, per runtime.
// The app may override both from the command line (--device, --screen) to stand in for another
// device.
#pragma once

#include <string>

namespace engine {

class Device {
public:
    // An empty model keeps the machine's own; a size that is not positive is refused.
    static void Configure(const std::string& model, int width, int height);
    // Stands in for a device whose model string is exactly `model`, even an empty one.
    static void SetModel(const std::string& model);
    // "WxH", e.g. "1080x1920"; false for zero, negative or malformed sizes.
    static bool ParseScreenSize(const std::string& text, int& width, int& height);
    // The trimmed first line of a model file such as /sys/class/dmi/id/product_name.
    static std::string ReadModelFile(const std::string& path);
};

class SystemInfo {
public:
    static std::string DeviceModel();
};

// What shows the game's screen to the player, when something does: the
// window takes a requested resolution through this. Headless runs have none.
class ScreenDisplay {
public:
    virtual ~ScreenDisplay() = default;
    virtual void ApplyResolution(int width, int height, bool fullscreen) = 0;
};

// The edges of the screen the device keeps for itself (a notch, a camera cut-out,
// a home indicator, rounded corners), in screen pixels.
struct SafeAreaInsets {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;
    bool any() const { return top > 0 || right > 0 || bottom > 0 || left > 0; }
    constexpr bool operator==(const SafeAreaInsets&) const = default;
};

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int width();
    static int height();
    // The size the game sees, as the platform reports it; no display is touched.
    static void SetResolution(int width, int height);
    // The game asks for a resolution: it sees width x height from now on, and the
    // display takes that size, or fills the desktop when `fullscreen`.
    static void SetResolution(int width, int height, bool fullscreen);
    static bool fullScreen();
    // What the platform says no button or counter may sit under; none by default.
    static SafeAreaInsets safeArea();
    // Insets are clamped to the screen: together they leave at least half of each side.
    static void SetSafeArea(SafeAreaInsets insets);
    // "TOP,RIGHT,BOTTOM,LEFT" in pixels, each 0 or more, as CSS lists them.
    static bool ParseSafeArea(const std::string& text, SafeAreaInsets& out);
    // The display that takes requested resolutions; null when there is none.
    static void SetDisplay(ScreenDisplay* display);
};

}  // namespace engine
