// A clickable UI control: a press released over it fires OnClick, a
// call list set in content, while it is interactable.
#pragma once

#include "engine/core/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
public:
    EventList OnClick;

    void OnPointerClick(const PointerEventData& e) override;
    // Fires the click as a pointer would.
    void Press();

    static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace engine
