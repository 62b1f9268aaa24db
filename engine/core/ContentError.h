// A problem found in authored content: which file, where in it (a JSON
// pointer), and what was expected there.
#pragma once

#include <string>

#include "engine/core/PrintableText.h"

namespace engine {

struct ContentError {
    std::string file;
    std::string path;
    std::string message;

    // One line, whatever the file, pointer and message hold.
    std::string ToString() const {
        return PrintablePath(file) + ": " + (path.empty() ? "/" : Printable(path)) + ": " +
               Printable(message);
    }
};

}  // namespace engine
