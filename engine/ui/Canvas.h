// The root of a UI tree drawn over the world: its rectangle is the screen
// divided by the scale factor its CanvasScaler picks; root canvases are drawn
// in sorting order, and pointer events go to the topmost one first.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic;

class Canvas final : public Component {
public:
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    void SetScaleFactor(float s) { _scaleFactor = s; }
    bool isRootCanvas() const;
    // The canvas rectangle in its own space, the pivot (centre) at the origin.
    Rect rect() const;
    // The enabled graphics under this canvas in drawing order (parents before
    // children, siblings in order); inactive objects and their children are left out.
    void CollectGraphics(std::vector<Graphic*>& out) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Canvas>& t);

private:
    int _sortingOrder = 0;
    float _scaleFactor = 1.0f;
};

}  // namespace engine
