// The two halves of a frame: the world through the main camera, and one
// root canvas with everything under it.
#pragma once

#include <vector>

#include "engine/render/detail/Painter.h"

namespace engine {
class Camera;
class Canvas;
class Component;
}  // namespace engine

namespace engine::detail {

struct WorldItem {
    Component* renderer = nullptr;
    long order = 0;  // when it was enabled; breaks ties
};

void DrawWorld(Painter& painter, const Camera& camera, std::vector<WorldItem>& items);
void DrawCanvas(Painter& painter, Canvas& canvas);

}  // namespace engine::detail
