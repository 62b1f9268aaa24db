// The game on its real content in a window on Xvfb, with the real web view:
// for tests of what a player sees. Frames run at a fixed step; between frames
// the web view's process gets up to one frame's time to answer, and every wait
// is bounded by a frame count. Skipped, with a message, in a build without
// WebKitGTK.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/ScopedPrefs.h"

namespace testing_support {

class WebViewWindow : public ::testing::Test {
protected:
    WebViewWindow();
    void SetUp() override;
    void TearDown() override;

    // Runs frames until `done` holds; false when it still does not after `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 900);
    void RunFrames(int frames);
    // The key goes down in one frame and up before the next.
    void PressKey(const char* key);
    bool Logged(const std::string& text) const;
    std::string LogText() const;
    std::filesystem::path DataFolder() const { return _data; }
    std::string PageUrl(const std::string& name) const;

    ScopedPrefs prefs;
    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> rt;

private:
    std::filesystem::path _data;
};

}  // namespace testing_support
