/*
 * Passes each pointer event on to its call list, without the event's data. With finger keys on,
 * the component is also listed with the EventSystem as a panel those keys can press, for as long
 * as it is enabled.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/ui/EventSystem.h"

namespace engine {

void EventTrigger::OnPointerDown(const PointerEventData&) {
    PointerDown.Invoke();
}
void EventTrigger::OnPointerUp(const PointerEventData&) {
    PointerUp.Invoke();
}
void EventTrigger::OnPointerClick(const PointerEventData&) {
    PointerClick.Invoke();
}

void EventTrigger::SetFingerKeys(bool on) {
    _fingerKeys = on;
    // While disabled, only the flag is stored, and OnEnable does the adding later.
    if (on && isActiveAndEnabled()) EventSystem::Get().AddFingerKeyPanel(this);
    if (!on) EventSystem::Get().RemoveFingerKeyPanel(this);
}

void EventTrigger::OnEnable() {
    if (_fingerKeys) EventSystem::Get().AddFingerKeyPanel(this);
}

void EventTrigger::OnDisable() {
    if (_fingerKeys) EventSystem::Get().RemoveFingerKeyPanel(this);
}

void EventTrigger::Reflect(TypeBuilder<EventTrigger>& t) {
    t.Field("PointerDown", &EventTrigger::PointerDown);
    t.Field("PointerUp", &EventTrigger::PointerUp);
    t.Field("PointerClick", &EventTrigger::PointerClick);
    t.Field("fingerKeys", &EventTrigger::_fingerKeys);
}

ENGINE_REGISTER_COMPONENT(EventTrigger);

}  // namespace engine
