/*
 * Holds the device model, screen size, full-screen flag and safe area in one state object per
 * runtime, which the Device, SystemInfo and Screen calls all read and write. Setters refuse or
 * clamp bad values before storing them, and the parsers touch their outputs only on success. The
 * machine's own model is the exception: it is shared by the whole process and read only when no
 * model was set.
 */
#include "engine/services/Device.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

constexpr const char* kModelFile = "/sys/class/dmi/id/product_name";
constexpr const char* kUnknownModel = "Unknown";

// The device a run stands in for and the screen it sees; each runtime has its own.
struct DeviceState : RuntimeModule {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    bool fullScreen = false;
    SafeAreaInsets safeArea;
    // Borrowed: nothing here deletes it, so it must outlive its use or be replaced with null.
    ScreenDisplay* display = nullptr;
    // A separate flag, because an empty string is a valid model to stand in for.
    bool modelSet = false;
    std::string model;  // when modelSet
};

DeviceState& State() {
    return Runtime::CurrentModule<DeviceState>();
}

std::string Trimmed(const std::string& text) {
    const char* space = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Accepts only digits that fill the whole range. from_chars reports overflow as an error and stops
// at the first foreign character, so "12a" fails on stop != end.
bool ParsePositive(const char* begin, const char* end, int& value) {
    if (begin == end || *begin == '+' || *begin == '-') return false;
    auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end && value > 0;
}

}  // namespace

void Device::Configure(const std::string& model, int width, int height) {
    if (!model.empty()) SetModel(model);
    // The two-argument overload leaves the display and the full-screen flag alone.
    Screen::SetResolution(width, height);
}

void Device::SetModel(const std::string& model) {
    State().model = model;
    State().modelSet = true;
}

bool Device::ParseScreenSize(const std::string& text, int& width, int& height) {
    // Splits at the first cross, so "10x20x30" fails: its second part, "20x30", is not all digits.
    size_t cross = text.find_first_of("xX");
    if (cross == std::string::npos) return false;
    int w = 0;
    int h = 0;
    const char* data = text.data();
    if (!ParsePositive(data, data + cross, w)) return false;
    if (!ParsePositive(data + cross + 1, data + text.size(), h)) return false;
    width = w;
    height = h;
    return true;
}

std::string Device::ReadModelFile(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    // A missing, unreadable or empty file gives the unknown name, and so does a blank first line
    // below.
    if (!file || !std::getline(file, line)) return kUnknownModel;
    std::string model = Trimmed(line);
    return model.empty() ? kUnknownModel : model;
}

namespace {
// The machine's own model, read once for the whole process: it cannot change while we run.
const std::string& MachineModel() {
    static const std::string model = Device::ReadModelFile(kModelFile);
    return model;
}
}  // namespace

std::string SystemInfo::DeviceModel() {
    const DeviceState& s = State();
    return s.modelSet ? s.model : MachineModel();
}

int Screen::width() {
    return State().width;
}

int Screen::height() {
    return State().height;
}

namespace {
bool CheckSize(int width, int height) {
    if (width > 0 && height > 0) return true;
    Debug::LogError("Ignoring screen size " + std::to_string(width) + "x" + std::to_string(height) +
                    ": both sides must be positive");
    return false;
}
}  // namespace

void Screen::SetResolution(int width, int height) {
    if (!CheckSize(width, height)) return;
    DeviceState& s = State();
    s.width = width;
    s.height = height;
}

void Screen::SetResolution(int width, int height, bool fullscreen) {
    if (!CheckSize(width, height)) return;
    DeviceState& s = State();
    s.width = width;
    s.height = height;
    s.fullScreen = fullscreen;
    // Told last, so a display that asks Screen for its size already sees the new one.
    if (s.display) s.display->ApplyResolution(width, height, fullscreen);
}

bool Screen::fullScreen() {
    return State().fullScreen;
}

void Screen::SetDisplay(ScreenDisplay* display) {
    State().display = display;
}

SafeAreaInsets Screen::safeArea() {
    // A screen that shrank after the insets were told keeps them within it.
    const DeviceState& state = State();
    // Works on a copy, so the stored insets survive a smaller screen: a top of 600 reads as 480 at
    // height 1920 and as 600 again at 2400.
    SafeAreaInsets s = state.safeArea;
    s.top = std::min(s.top, state.height / 4);
    s.bottom = std::min(s.bottom, state.height / 4);
    s.left = std::min(s.left, state.width / 4);
    s.right = std::min(s.right, state.width / 4);
    return s;
}

void Screen::SetSafeArea(SafeAreaInsets insets) {
    for (int* side : {&insets.top, &insets.right, &insets.bottom, &insets.left})
        *side = std::max(0, *side);
    State().safeArea = insets;
}

bool Screen::ParseSafeArea(const std::string& text, SafeAreaInsets& out) {
    int values[4] = {0, 0, 0, 0};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        // Three commas part four numbers; the last runs to the end.
        const char* stop = i < 3 ? std::find(at, end, ',') : end;
        if (stop == end && i < 3) return false;
        // The empty check comes first, so *at is never read at the end of the text.
        if (stop == at || *at == '+' || *at == '-') return false;
        auto [last, error] = std::from_chars(at, stop, values[i]);
        // A fifth number fails here, since the last part then still holds a comma.
        if (error != std::errc() || last != stop || values[i] > 100000) return false;
        at = i < 3 ? stop + 1 : stop;
    }
    out = {values[0], values[1], values[2], values[3]};
    return true;
}

}  // namespace engine
