// Content found by the game's fixed paths under content/resources/, such as
// "DatasheetAsset/LevelData/LevelDataList".
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class Resources {
public:
    // Null (with an error line) when nothing is at the path.
    static Object* Load(const std::string& path);
    template <class T>
    static T* Load(const std::string& path) {
        return dynamic_cast<T*>(Load(path));
    }
};

}  // namespace engine
