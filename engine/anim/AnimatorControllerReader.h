// Reads animator controllers from content/animators/*.json, reporting every
// problem as a ContentError with the file, the JSON path and what was expected.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/ContentError.h"

namespace engine {

class ContentCache;
class DataNode;

class AnimatorControllerReader {
public:
    // Null, with `errors` filled, when the file is missing or anything in it is wrong.
    static std::shared_ptr<AnimatorController> Load(const ContentCache& cache,
                                                    const std::string& path,
                                                    std::vector<ContentError>& errors);
    static std::shared_ptr<AnimatorController> Read(const DataNode& root, const std::string& file,
                                                    std::vector<ContentError>& errors);
};

}  // namespace engine
