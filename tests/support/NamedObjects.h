// Objects of a scene counted by name, for tests that check what a component
// spawned or left behind.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace testing_support {

// Objects called `name` in `scene`, active or not; destroyed ones no longer count.
inline int CountNamed(const engine::Scene& scene, const std::string& name) {
    int count = 0;
    for (engine::GameObject* o : scene.AllObjects()) count += o->name() == name;
    return count;
}

}  // namespace testing_support
