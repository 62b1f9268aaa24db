// The world half of a frame, through the main camera; the screen passes
// (the UI) are drawn after it.
#pragma once

#include <vector>

#include "engine/render/detail/Painter.h"

namespace engine {
class Camera;
class Component;
}  // namespace engine

namespace engine::detail {

struct WorldItem {
    Component* renderer = nullptr;
    long order = 0;  // when it was enabled; breaks ties
};

void DrawWorld(Painter& painter, const Camera& camera, std::vector<WorldItem>& items);

}  // namespace engine::detail
