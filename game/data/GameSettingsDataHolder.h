// The shared settings asset; its Language reads and writes the stored
// "SystemLanguage" preference and keeps no value of its own.
#pragma once

#include "engine/data/DataAsset.h"
#include "engine/data/Reflect.h"
#include "game/data/SystemLanguage.h"

namespace Quillon::Dunmere {

class GameSettingsDataHolder : public engine::DataAsset {
public:
    // The stored value as it is: values outside 0 to 4 are passed on unchanged.
    SystemLanguage Language() const;
    void SetLanguage(SystemLanguage language);

    static void Reflect(engine::TypeBuilder<GameSettingsDataHolder>& t);
};

}  // namespace Quillon::Dunmere
