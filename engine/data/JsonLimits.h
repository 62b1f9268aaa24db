// The limits every JSON file from outside the program is read with (content,
// scenarios): its size, how deep it nests and how long a string may be, and
// numbers that fit a double. A file past them is refused with its line and
// column before it is parsed, so no file can exhaust the stack or the memory.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ContentError.h"

namespace engine {

struct JsonLimits {
    // The largest shipped file is under 100 KB and nests 16 deep.
    size_t maxBytes = size_t{8} << 20;
    int maxDepth = 64;
    size_t maxStringBytes = size_t{64} << 10;
};

// The parsed document for a DataNode, or null with one error naming `file`.
std::shared_ptr<const void> ParseJson(std::string_view text, const std::string& file,
                                      std::vector<ContentError>& errors,
                                      const JsonLimits& limits = {});
// Reads the file at `fullPath` and parses it; errors name it `file`.
std::shared_ptr<const void> ReadJsonFile(const std::string& fullPath, const std::string& file,
                                         std::vector<ContentError>& errors,
                                         const JsonLimits& limits = {});

}  // namespace engine
