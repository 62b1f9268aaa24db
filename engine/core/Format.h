// String formatting with {} placeholders for game code, which reaches the
// formatting library only through the engine.
#pragma once

#include <fmt/format.h>

#include <string>
#include <utility>

namespace engine {

template <class... Args>
std::string Format(fmt::format_string<Args...> format, Args&&... args) {
    return fmt::format(format, std::forward<Args>(args)...);
}

}  // namespace engine
