// Fades a whole UI subtree and switches its interaction: alpha multiplies
// every graphic below it, and nested groups multiply again.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/Reflect.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    float alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a; }
    bool interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }

    // Product of every group's alpha from `object` up to the root.
    static float AlphaOf(const GameObject& object);
    // False when a group above `object` (or on it) switches interaction off.
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);

    static void Reflect(TypeBuilder<CanvasGroup>& t);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace engine
