// What one finished attempt earned and what made it: the completed menu shows
// these numbers, taken at the goal before the new best rank is stored.
#pragma once

#include "game/data/LevelRank.h"

namespace Quillon::Dunmere {

struct LevelResult {
    int OrbsTaken = 0;
    int OrbTotal = 0;
    int LivesLeft = 0;
    int LifeBonus = 0;
    // Life bonus included.
    int Score = 0;
    LevelRank Rank = LevelRank::None;
    // The rank one better and the lowest score it asks for; None above an S.
    LevelRank NextRank = LevelRank::None;
    int NextRankScore = 0;
    // The level's stored best before this attempt; None when it had none.
    LevelRank BestBefore = LevelRank::None;
    bool NewBest = false;
};

}  // namespace Quillon::Dunmere
