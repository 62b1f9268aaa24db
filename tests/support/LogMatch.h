// Error lines that mention a phrase, for messages that also name an object.
#pragma once

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"

namespace testing_support {

inline int ErrorsMentioning(const engine::LogCapture& log, std::string_view phrase) {
    return static_cast<int>(
        std::count_if(log.Lines().begin(), log.Lines().end(), [&](const engine::LogLine& l) {
            return l.level == engine::LogLevel::Error && l.text.find(phrase) != std::string::npos;
        }));
}

}  // namespace testing_support
