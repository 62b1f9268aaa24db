// Whether bytes hold one whole OpenType font, read from its table directory
// before FreeType sees them: a face file fetched over the network may be cut
// short or be an error page, and such a file must be refused, not drawn from.
#pragma once

#include <cstddef>
#include <string>

namespace engine::detail {

// Empty when `bytes` are a single OpenType or TrueType font whose tables all
// lie inside the file and include those a glyph is drawn from; else what is wrong.
std::string FontFileProblem(const char* bytes, size_t size);

}  // namespace engine::detail
