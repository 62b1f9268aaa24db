/*
 * Combines the settings of the enabled groups on an object and its ancestors: alphas multiply,
 * while the interaction and raycast switches must all be on. Nothing is cached, so each query
 * walks the parent chain to the root and a changed group shows at the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
template <class F>
void ForEachGroup(const GameObject& object, F&& fn) {
    for (const GameObject* o = &object; o; o = o->Parent())
        for (const auto& c : o->components())
            if (CanvasGroup* g = GameObject::Cast<CanvasGroup>(c.get()); g && g->enabled()) fn(*g);
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject& object) {
    // With no group in the chain this stays 1; groups of 0.5 and 0.4 give 0.2.
    float alpha = 1.0f;
    ForEachGroup(object, [&](CanvasGroup& g) { alpha *= g.alpha(); });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](CanvasGroup& g) { on = on && g.interactable(); });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](CanvasGroup& g) { on = on && g.blocksRaycasts(); });
    return on;
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::_alpha);
    t.Field("interactable", &CanvasGroup::_interactable);
    t.Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts);
    t.Operation("SetAlpha", &CanvasGroup::SetAlpha);
    t.Operation("SetInteractable", &CanvasGroup::SetInteractable);
}

ENGINE_REGISTER_COMPONENT(CanvasGroup);

}  // namespace engine
