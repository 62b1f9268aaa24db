// The shipped game's object trees as the game builds them, placed templates
// included: every scene of the build list and every template, for tests that
// check something of all the content a player can meet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/ContentCache.h"

namespace testing_support {

struct ShippedTree {
    std::string file;  // "scenes/Title.json", "templates/UI/LevelHUD.json"
    bool scene;
    std::vector<std::unique_ptr<engine::GameObject>> objects;
};

// Sorted by file; a file that does not build fails the test.
std::vector<ShippedTree> BuildShippedTrees(engine::ContentCache& cache);

}  // namespace testing_support
