#include "app/CommandLine.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

int main(int argc, char** argv) {
    const int status = Quillon::Dunmere::App::Main(argc, argv);
#ifdef __EMSCRIPTEN__
    // A page has no exit status to read; a scenario run leaves it for the page's report.
    EM_ASM({ Module["dunmereStatus"] = $0; }, status);
#endif
    return status;
}
