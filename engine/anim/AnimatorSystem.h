// The animation module: advances every enabled Animator once a frame, in
// creation order, each in its own clock, and keeps the loaded controllers.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeModule.h"

namespace engine {

class Animator;
class AnimatorController;

class AnimatorSystem : public RuntimeModule {
public:
    // The module of the current runtime, added on first use.
    static AnimatorSystem& Get();

    void Add(Animator& animator);
    // Controller at a content path, loaded once; a broken file stays broken and
    // gives its errors again on every request.
    std::shared_ptr<const AnimatorController> LoadController(const std::string& path,
                                                             std::vector<ContentError>& errors);
    int animatorCount() const { return static_cast<int>(_animators.size()); }

    void Animate(float deltaTime, float unscaledDeltaTime) override;

private:
    std::vector<Ref<Animator>> _animators;
    std::map<std::string, std::shared_ptr<const AnimatorController>> _controllers;
    std::map<std::string, std::vector<ContentError>> _failed;
};

}  // namespace engine
