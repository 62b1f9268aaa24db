// A UI panel that forwards its pointer events to call lists set in content,
// such as the level's click panel calling the input manager.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/data/Reflect.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    EventList PointerDown;
    EventList PointerUp;
    EventList PointerClick;
    // Whether Space, Return and the pad's south button press this panel, as the
    // level's click panel wants for players without a pointer.
    bool fingerKeys() const { return _fingerKeys; }
    void SetFingerKeys(bool on);

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<EventTrigger>& t);

private:
    bool _fingerKeys = false;
};

}  // namespace engine
