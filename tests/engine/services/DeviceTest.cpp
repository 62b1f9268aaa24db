/*
 * Checks the parsing of screen sizes, the overrides for device model and screen, the passing on of
 * resolutions to a display, and the reading of a model file. Model, screen size and display are
 * static state shared by the whole process. Tests that change them therefore put the defaults back
 * or detach their display before they end.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "support/TestFolder.h"

namespace engine {
namespace {

// Only two positive whole numbers joined by x or X are accepted, with no signs, spaces or trailing
// text. The eleven-digit width does not fit an int and must be refused, not wrapped.
TEST(DeviceTest, ParsesScreenSizes) {
    const struct {
        const char* text;
        bool valid;
        int width;
        int height;
    } cases[] = {
        {"1080x1920", true, 1080, 1920},
        {"720X1280", true, 720, 1280},
        {"1x1", true, 1, 1},
        {"0x1920", false, 0, 0},
        {"1080x0", false, 0, 0},
        {"-1080x1920", false, 0, 0},
        {"1080x-1920", false, 0, 0},
        {"+1080x1920", false, 0, 0},
        {"1080", false, 0, 0},
        {"1080x", false, 0, 0},
        {"x1920", false, 0, 0},
        {"", false, 0, 0},
        {"1080 x 1920", false, 0, 0},
        {" 1080x1920", false, 0, 0},
        {"1080x1920px", false, 0, 0},
        {"1080x1920x3", false, 0, 0},
        {"wide x tall", false, 0, 0},
        {"99999999999x1920", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // -7 is a value no parse can produce, so finding it afterwards shows that a refused text
        // left both outputs untouched.
        int width = -7;
        int height = -7;
        ASSERT_EQ(Device::ParseScreenSize(c.text, width, height), c.valid);
        EXPECT_EQ(width, c.valid ? c.width : -7);
        EXPECT_EQ(height, c.valid ? c.height : -7);
    }
}

TEST(DeviceTest, ConfigureOverridesTheModelAndScreen) {
    Debug::SetConsoleEcho(false);
    // Kept so that the last line can give later tests the machine's own model back.
    const std::string machineModel = SystemInfo::DeviceModel();
    EXPECT_FALSE(machineModel.empty());

    Device::Configure("Pixel 7", 1080, 2400);
    EXPECT_EQ(SystemInfo::DeviceModel(), "Pixel 7");
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2400);

    Screen::SetResolution(2400, 1080);
    EXPECT_EQ(Screen::width(), 2400);
    EXPECT_EQ(Screen::height(), 1080);

    // A size that cannot be used is reported once and changes nothing. The values kept are the
    // latest, 2400 by 1080 from SetResolution, not those of the earlier Configure.
    LogCapture log;
    Device::Configure("", 0, -5);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(SystemInfo::DeviceModel(), "Pixel 7");
    EXPECT_EQ(Screen::width(), 2400);
    EXPECT_EQ(Screen::height(), 1080);

    Device::Configure(machineModel, Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// Stands in for the window: keeps every resolution asked of it.
class RecordingDisplay : public ScreenDisplay {
public:
    void ApplyResolution(int width, int height, bool fullscreen) override {
        asked.push_back({width, height, fullscreen ? 1 : 0});
    }
    // Fullscreen is stored as 0 or 1 so that a request is a plain array of ints and the whole list
    // compares with ==.
    std::vector<std::array<int, 3>> asked;
};

// Only the call with a fullscreen argument, made while a display is attached, is passed on. The
// two-argument form stands for a platform report: it changes the size but asks nothing of the
// display.
TEST(DeviceTest, ARequestedResolutionReachesTheDisplayAPlatformReportDoesNot) {
    Debug::SetConsoleEcho(false);
    RecordingDisplay display;
    // Set before a display is attached, so it must not be replayed to it later.
    Screen::SetResolution(800, 600, false);
    Screen::SetDisplay(&display);
    Screen::SetResolution(1242, 2688, true);
    EXPECT_EQ(Screen::width(), 1242);
    EXPECT_TRUE(Screen::fullScreen());
    Screen::SetResolution(1080, 1920);
    LogCapture log;
    Screen::SetResolution(0, 1920, false);
    EXPECT_EQ(log.ErrorCount(), 1);
    // The display is a local object, so it has to be detached before the test returns.
    Screen::SetDisplay(nullptr);
    Screen::SetResolution(720, 1280, false);
    EXPECT_EQ(display.asked, (std::vector<std::array<int, 3>>{{1242, 2688, 1}}));
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_FALSE(Screen::fullScreen());
    Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// Only the first line counts, with blanks cut from both ends and those inside kept. A blank or
// missing file gives Unknown instead of failing.
TEST(DeviceTest, ReadsTheModelFileTrimmed) {
    testing_support::TestFolder folder;
    const struct {
        std::string contents;
        std::string expected;
    } cases[] = {
        {"ThinkPad X1 Carbon\n", "ThinkPad X1 Carbon"},
        {"  Standard PC (Q35 + ICH9, 2009) \t\n", "Standard PC (Q35 + ICH9, 2009)"},
        {"First line\nSecond line\n", "First line"},
        {"   \n", "Unknown"},
        {"", "Unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        std::string path = folder.File("product_name");
        testing_support::TestFolder::WriteBytes(path, {c.contents.begin(), c.contents.end()});
        EXPECT_EQ(Device::ReadModelFile(path), c.expected);
    }
    EXPECT_EQ(Device::ReadModelFile(folder.File("missing")), "Unknown");
}

}  // namespace
}  // namespace engine
