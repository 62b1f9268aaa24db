// The rank a completed level earns; a smaller value is a better rank and
// None means the level has no rank yet.
#pragma once

namespace Quillon::Dunmere {

enum class LevelRank { None = 0, S = 1, A = 2, B = 3, C = 4, D = 5 };

// The rank as players read it in any language: its letter, "-" for None.
constexpr const char* RankLetter(LevelRank rank) {
    switch (rank) {
        case LevelRank::S:
            return "S";
        case LevelRank::A:
            return "A";
        case LevelRank::B:
            return "B";
        case LevelRank::C:
            return "C";
        case LevelRank::D:
            return "D";
        case LevelRank::None:
            break;
    }
    return "-";
}

// The rank as the stored runs and replays name it: "None" for no rank.
inline const char* LevelRankName(LevelRank rank) {
    constexpr const char* kNames[] = {"None", "S", "A", "B", "C", "D"};
    const int i = static_cast<int>(rank);
    return i >= 0 && i <= 5 ? kNames[i] : "None";
}

}  // namespace Quillon::Dunmere
