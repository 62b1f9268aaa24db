// libFuzzer's entry for one hostile-input check, chosen when the program is
// built (DUNMERE_FUZZ_TARGET); `tools/dev fuzz` runs one program per check.
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "fuzz/JsonValueMutator.h"
#include "fuzz/targets/HostileInput.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

const Quillon::Dunmere::Fuzz::HostileInput& Target() {
    static const Quillon::Dunmere::Fuzz::HostileInput* target =
        Quillon::Dunmere::Fuzz::FindHostileInput(DUNMERE_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "no hostile-input check named %s\n", DUNMERE_FUZZ_TARGET);
        std::abort();
    }
    return *target;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleEcho(false);
    Quillon::Dunmere::Fuzz::FuzzContentRoot();
    Target();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Target().run(data, size);
    return 0;
}

// Three in four mutations of a JSON check change one value and keep the text JSON;
// the rest are libFuzzer's own, which try the parser.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    if (Target().json && (seed & 3) != 0) {
        if (size_t mutated =
                Quillon::Dunmere::Fuzz::MutateJsonValue(data, size, maxSize, seed >> 2))
            return mutated;
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}
