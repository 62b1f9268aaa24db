// A real X server without a screen, for tests of native windows (the web
// view): started once per test process, on a display number it picks itself,
// and stopped when the process ends.
#pragma once

#include <string>

namespace testing_support {

class XvfbDisplay {
public:
    // Starts Xvfb unless it runs, points DISPLAY at it and SDL's video at X11; false with
    // `why` when it cannot start.
    static bool Ensure(std::string& why);
};

}  // namespace testing_support
