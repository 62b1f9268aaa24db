// Folds the exact bits of numbers into one 64-bit FNV-1a value, for golden-hash
// checks that a simulation plays bit for bit the same in every build.
#pragma once

#include <bit>
#include <cstdint>

namespace testing_support {

class BitHash {
public:
    void Add(uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            _value ^= (word >> (8 * i)) & 0xffu;
            _value *= 0x100000001b3ull;
        }
    }
    void Add(float value) { Add(std::bit_cast<uint32_t>(value)); }
    uint64_t Value() const { return _value; }

private:
    uint64_t _value = 0xcbf29ce484222325ull;
};

}  // namespace testing_support
