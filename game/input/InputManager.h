// Turns the finger (or the mouse) on the level's click panel into the few
// signals the game reacts to: hold, one-frame press and release pulses, a
// drag flag, and the pointer position in screen pixels.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class InputManager : public engine::Component {
public:
    static InputManager* Instance() { return _uniqueInstance; }

    bool ClickPanel() const { return _clickPanel; }
    bool ClickPanelDown() const { return _clickPanelDown; }
    bool ClickPanelUp() const { return _clickPanelUp; }
    bool Drag() const { return _drag; }
    engine::Vector2 InputPosition() const;

    // Bound to the click panel's pointer-down and pointer-up events.
    void ClickDown();
    void ClickUp();
    void SetDragDistance(float value) { _activeDragDistance = value; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<InputManager>& t);

private:
    void Release();

    static inline InputManager* _uniqueInstance = nullptr;
    bool _clickPanel = false;
    bool _clickPanelDown = false;
    bool _clickPanelUp = false;
    // A release that came in the frame of its press: the press is held for that frame
    // and the release counts in the next, so no tap is lost to a late frame.
    bool _releaseDue = false;
    bool _drag = false;
    engine::Vector2 _dragStartPosition;
    bool _touchMode = false;
    float _activeDragDistance = 60.0f;
};

}  // namespace Quillon::Dunmere
