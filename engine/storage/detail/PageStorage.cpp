#include "engine/storage/detail/PageStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::detail {

void TellPageFilesChanged() {
#ifdef __EMSCRIPTEN__
    // The page batches these: one store to IndexedDB runs at a time, and a write
    // made while one runs is stored by the next.
    EM_ASM({
        if (Module["dunmereFilesChanged"]) Module["dunmereFilesChanged"]();
    });
#endif
}

}  // namespace engine::detail
