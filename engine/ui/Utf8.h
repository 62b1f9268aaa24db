// UTF-8 to code points for text layout; broken bytes become U+FFFD rather
// than stopping the text.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
