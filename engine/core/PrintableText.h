// Text from outside the program made safe to print on one line: a control
// character (a NUL above all, which cuts a printed line short) shows as \xNN,
// and an empty path says so instead of printing nothing.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` with every control character but those in `keep` written as \xNN.
std::string Printable(std::string_view text, std::string_view keep = {});
// A path for messages: Printable, or "(empty path)" when there is none; one past 200
// bytes shows its start and its length.
std::string PrintablePath(std::string_view path);

}  // namespace engine
