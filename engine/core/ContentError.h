// A problem found in authored content: which file, where in it (a JSON
// pointer), and what was expected there.
#pragma once

#include <string>

namespace engine {

struct ContentError {
    std::string file;
    std::string path;
    std::string message;

    std::string ToString() const {
        return file + ": " + (path.empty() ? "/" : path) + ": " + message;
    }
};

}  // namespace engine
