/*
 * Animators enter through Add and are stepped by Animate until their reference turns empty, which
 * is the only way they leave the list. LoadController works apart from that list: it looks a path
 * up among the loaded controllers, then among the failures, and only an unknown path reaches the
 * reader. The outcome is stored in one of those two maps.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerReader.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentCache.h"

namespace engine {

AnimatorSystem& AnimatorSystem::Get() {
    return Runtime::Current()->GetOrAddModule<AnimatorSystem>();
}

void AnimatorSystem::Add(Animator& animator) {
    _animators.emplace_back(&animator);
}

std::shared_ptr<const AnimatorController> AnimatorSystem::LoadController(
    const std::string& path, std::vector<ContentError>& errors) {
    if (auto it = _controllers.find(path); it != _controllers.end()) return it->second;
    if (auto it = _failed.find(path); it != _failed.end()) {
        errors.insert(errors.end(), it->second.begin(), it->second.end());
        return nullptr;
    }
    std::vector<ContentError> own;
    // Errors go to a list of their own first, because the caller's may already hold problems of
    // other files that must not be stored under this path.
    auto controller = AnimatorControllerReader::Load(ContentCache::Current(), path, own);
    if (!controller) {
        errors.insert(errors.end(), own.begin(), own.end());
        _failed[path] = std::move(own);
        return nullptr;
    }
    _controllers[path] = controller;
    return controller;
}

void AnimatorSystem::Animate(float deltaTime, float unscaledDeltaTime) {
    // Events may create or destroy animators; those made now start next frame.
    std::vector<Ref<Animator>> snapshot = _animators;
    for (const Ref<Animator>& ref : snapshot) {
        // An event fired earlier in this loop may have destroyed the animator, so the reference is
        // resolved at its turn.
        Animator* a = ref.Get();
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Advance(a->updateMode() == Animator::UpdateMode::UnscaledTime ? unscaledDeltaTime
                                                                         : deltaTime);
    }
    std::erase_if(_animators, [](const Ref<Animator>& r) { return !r; });
}

}  // namespace engine
