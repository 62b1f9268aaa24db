// The level catalogue in play order: completing a record unlocks the next,
// and the first forty records make the main menu's pages of four.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Reflect.h"
#include "game/data/LevelDataHolder.h"

namespace Quillon::Dunmere {

class LevelDataHolderList : public engine::DataAsset {
public:
    // The main menu shows the catalogue four records to a page.
    static constexpr int RecordsPerPage = 4;
    // Where Resources finds the game's catalogue, for code that no scene hands it to.
    static constexpr const char* ResourcePath = "DatasheetAsset/LevelData/LevelDataList";

    std::vector<engine::Ref<LevelDataHolder>> LevelDataList;

    // The first record of that scene (exact match), or null with "No one can match".
    LevelDataHolder* GetLevelData(const std::string& sceneName) const;
    // Position of `record` in the list, -1 when it is not there.
    int IndexOf(const LevelDataHolder* record) const;
    int Count() const { return static_cast<int>(LevelDataList.size()); }
    // Null (with an error line) for an index outside the list.
    LevelDataHolder* At(int index) const;
    // The 1-based main-menu page of the record at `index`, and how many pages the list fills.
    static int MenuPageOf(int index) { return index / RecordsPerPage + 1; }
    int MenuPageCount() const { return (Count() + RecordsPerPage - 1) / RecordsPerPage; }

    static void Reflect(engine::TypeBuilder<LevelDataHolderList>& t);
};

}  // namespace Quillon::Dunmere
