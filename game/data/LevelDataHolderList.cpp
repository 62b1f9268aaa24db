/*
 * Finds level records by scene name, by identity or by position. A failed search by name or index
 * logs an error and gives null, while IndexOf answers -1 silently.
 */
#include "game/data/LevelDataHolderList.h"

#include "engine/core/Log.h"

namespace Quillon::Dunmere {

LevelDataHolder* LevelDataHolderList::GetLevelData(const std::string& sceneName) const {
    // An entry with an empty reference is skipped here, but it still takes up a position for
    // IndexOf and At.
    for (const auto& record : LevelDataList)
        if (record && record->SceneName == sceneName) return record.Get();
    engine::Debug::LogError("No one can match");
    return nullptr;
}

int LevelDataHolderList::IndexOf(const LevelDataHolder* record) const {
    // Without this test a null record would match the first empty entry.
    if (!record) return -1;
    for (size_t i = 0; i < LevelDataList.size(); ++i)
        if (LevelDataList[i].Get() == record) return static_cast<int>(i);
    return -1;
}

LevelDataHolder* LevelDataHolderList::At(int index) const {
    if (index < 0 || index >= Count() || !LevelDataList[index]) {
        engine::Debug::LogError("Level record index " + std::to_string(index) +
                                " is outside the catalogue of " + std::to_string(Count()));
        return nullptr;
    }
    return LevelDataList[index].Get();
}

void LevelDataHolderList::Reflect(engine::TypeBuilder<LevelDataHolderList>& t) {
    t.Field("LevelDataList", &LevelDataHolderList::LevelDataList, engine::Required);
}

ENGINE_REGISTER_ASSET(LevelDataHolderList);

}  // namespace Quillon::Dunmere
