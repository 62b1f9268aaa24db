#include "app/CommandLine.h"

namespace dunmere::app {
int Main(int, char**) { return 1; }
}
