/*
 * Passes each pointer callback on to the matching call list without the event data, so bound calls
 * learn that something happened but not where, and registers the lists as reflected fields.
 */
#include "engine/ui/EventTrigger.h"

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

void EventTrigger::Reflect(TypeBuilder<EventTrigger>& t) {
    t.Field("PointerDown", &EventTrigger::PointerDown);
    t.Field("PointerUp", &EventTrigger::PointerUp);
    t.Field("PointerClick", &EventTrigger::PointerClick);
}

ENGINE_REGISTER_COMPONENT(EventTrigger);

}  // namespace engine
