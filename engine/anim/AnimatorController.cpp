/*
 * Finds states, parameters and clips by exact name in list order, giving the first match's index
 * or -1, and turns a state's clip index into the clip itself.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

int AnimatorController::Layer::FindState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindClip(const std::string& name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimationClip* AnimatorController::ClipOf(const State& state) const {
    // An index past the end counts as an empty state too, not just -1.
    if (state.clip < 0 || state.clip >= static_cast<int>(clips.size())) return nullptr;
    return &clips[state.clip];
}

}  // namespace engine
