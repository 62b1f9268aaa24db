// A libFuzzer mutation for JSON inputs that keeps them JSON: one value of the
// text (a number, a string, a literal) becomes another, often an extreme one.
// Byte mutations seldom get past the parser; this one reaches the numbers and
// names the game reads and tries what it must refuse (1e10 particles a second,
// a life count of a billion, a sound path that names a folder).
#pragma once

#include <cstddef>
#include <cstdint>

namespace Quillon::Dunmere::Fuzz {

// Rewrites `data` in place; the new size, or 0 when the text has no value to
// change or the result would not fit in `maxSize`.
size_t MutateJsonValue(uint8_t* data, size_t size, size_t maxSize, unsigned seed);

}  // namespace Quillon::Dunmere::Fuzz
