/*
 * Builds the scenes of the project's list, then the .json templates under the content folder,
 * through one cache. Errors from both passes gather in one list and turn into test failures at the
 * end, so a single run reports them together instead of stopping at the first.
 */
#include "support/ShippedTrees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/data/Template.h"

namespace testing_support {

std::vector<ShippedTree> BuildShippedTrees(engine::ContentCache& cache) {
    namespace fs = std::filesystem;
    std::vector<ShippedTree> trees;
    std::vector<engine::ContentError> errors;
    for (const std::string& scene : cache.Project().scenes)
        trees.push_back({"scenes/" + scene + ".json", true, cache.BuildScene(scene, errors)});
    const fs::path root = DUNMERE_CONTENT_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(root / "templates")) {
        if (entry.path().extension() != ".json") continue;
        // Relative with forward slashes, such as "templates/UI/LevelHUD.json". A template that
        // fails to load adds no tree, only its errors.
        const std::string path = fs::relative(entry.path(), root).generic_string();
        if (engine::Template* t = cache.LoadTemplate(path, errors))
            trees.push_back({path, false, cache.BuildTemplate(*t, errors)});
    }
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(trees.begin(), trees.end(), [](auto& a, auto& b) { return a.file < b.file; });
    return trees;
}

}  // namespace testing_support
