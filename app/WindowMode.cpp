#include <cstdio>

#include "app/AppOptions.h"

namespace dunmere::app {

int RunWindowed(const AppOptions&) {
    std::fprintf(stderr,
                 "dunmere: the window mode is not built yet; use --headless --scenario FILE\n");
    return 2;
}

}  // namespace dunmere::app
