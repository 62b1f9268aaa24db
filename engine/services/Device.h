// What the game knows of the device it runs on: its model name and screen size. The app may
// override both from the command line (--device, --screen) to stand in for another device.
#pragma once

#include <string>

namespace engine {

class Device {
public:
    // An empty model keeps the machine's own; a size that is not positive is refused.
    static void Configure(const std::string& model, int width, int height);
    // "WxH", e.g. "1080x1920"; false for zero, negative or malformed sizes.
    static bool ParseScreenSize(const std::string& text, int& width, int& height);
    // The trimmed first line of a model file such as /sys/class/dmi/id/product_name.
    static std::string ReadModelFile(const std::string& path);
};

class SystemInfo {
public:
    static std::string DeviceModel();

private:
    friend class Device;
    static std::string& Model();
};

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int width();
    static int height();
    static void SetResolution(int width, int height);
};

}  // namespace engine
