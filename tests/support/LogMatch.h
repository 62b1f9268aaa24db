// Log lines that mention a phrase, for messages that also name an object or a path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

// The lines of `level` that contain `phrase`, in the order they were written.
inline std::vector<std::string> LinesMentioning(const engine::LogCapture& log,
                                                std::string_view phrase,
                                                engine::LogLevel level = engine::LogLevel::Error) {
    std::vector<std::string> found;
    for (const engine::LogLine& line : log.lines())
        if (line.level == level && line.text.find(phrase) != std::string::npos)
            found.push_back(line.text);
    return found;
}

inline int ErrorsMentioning(const engine::LogCapture& log, std::string_view phrase) {
    return static_cast<int>(LinesMentioning(log, phrase).size());
}

}  // namespace testing_support
