// One level's record in the catalogue: its scene, its stage template and its
// subtitles. Lock state and best rank live in stored preferences, keyed by
// the scene name, not in the record.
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
    std::vector<std::string> LevelSubtitledList;  // indexed by SystemLanguage

    bool IsLocked() const;
    void SetIsLocked(bool locked);
    LevelRank Rank() const;
    // Keeps the best rank: a worse or equal rank leaves the stored one.
    void SetRank(LevelRank rank);

    static void Reflect(engine::TypeBuilder<LevelDataHolder>& t);
};

}  // namespace Quillon::Dunmere
