// The rank a completed level earns; a smaller value is a better rank and
// None means the level has no rank yet.
#pragma once

namespace Quillon::Dunmere {

enum class LevelRank { None = 0, S = 1, A = 2, B = 3, C = 4, D = 5 };

}  // namespace Quillon::Dunmere
