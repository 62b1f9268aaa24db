// Text from outside the game (what a web page sends, say) made fit for one line
// of the log: nothing in it can start a line of its own or pass for another
// line, and a long text is cut, with a note of its full length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

constexpr size_t kLogTextBytes = 1024;

// Control characters (C0, DEL, C1 and the Unicode line and paragraph separators) as
// escapes ("\n", "\x1b", "\u2028"), bytes that are not UTF-8 as "\xNN", and past
// `maxBytes` of the text "... (N bytes in all)" instead of the rest.
std::string LogText(std::string_view text, size_t maxBytes = kLogTextBytes);

}  // namespace engine
