// One level's record in the catalogue: its scene, its stage template, its
// subtitles and the scores its ranks ask for. Lock state and best rank live in stored preferences,
// keyed by the scene name, not in the record.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"
#include "game/data/LevelRank.h"

namespace Quillon::Dunmere {

class LevelDataHolder : public engine::DataAsset {
public:
    std::string SceneName;
    engine::Ref<engine::Template> StageObject;
    // The key of the level's subtitle in the text tables ("level.L01S02.subtitle").
    std::string LevelSubtitledKey;
    // Subtitles written in the record, indexed by SystemLanguage: how they were given before
    // the text tables, still read for records not yet converted, and shown over the key when given.
    std::vector<std::string> LevelSubtitledList;
    // The lowest score of S, A, B and C, falling from S. A level with more
    // orbs than three asks for more than 100, so that S still means every orb
    // and no death; an empty list keeps 100, 70, 40 and 10.
    std::vector<int> RankScoreList;

    bool IsLocked() const;
    void SetIsLocked(bool locked);
    // The best rank stored. A stored value that is no rank (a damaged store)
    // reads as None, said once per record, so it neither shows nor blocks a new rank.
    LevelRank Rank() const;
    // Keeps the best rank: a worse or equal rank leaves the stored one.
    void SetRank(LevelRank rank);
    // The rank a score earns in this level. A list that is not four scores
    // falling from S is reported and the usual table is used instead.
    LevelRank RankForScore(int score) const;
    // The lowest score that earns `rank` (S to C) in this level; D and None ask for none.
    int LowestScoreOf(LevelRank rank) const;
    // The usual table, for a scene without a record.
    static LevelRank DefaultRankForScore(int score);
    static int DefaultLowestScoreOf(LevelRank rank);

    static void Reflect(engine::TypeBuilder<LevelDataHolder>& t);

private:
    // RankScoreList when it is a usable table, else the usual one (with an error line).
    const std::vector<int>& RankTable() const;

    mutable bool _reportedDamagedRank = false;
};

}  // namespace Quillon::Dunmere
