// Turns the finger (or the mouse) on the level's click panel into the few
// signals the game reacts to: hold, one-frame press and release pulses, a
// drag flag, and the pointer position in screen pixels. The player is handed
// these as a PlayerInput at every change instead of asking.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Reflect.h"
#include "game/common/UniqueInstance.h"
#include "game/contracts/IPlayerInputReceiver.h"

namespace Quillon::Dunmere {

class InputManager : public engine::Component {
public:
    static InputManager* Instance() { return UniqueInstanceOf<InputManager>(); }

    bool ClickPanel() const { return _clickPanel; }
    bool ClickPanelDown() const { return _clickPanelDown; }
    bool ClickPanelUp() const { return _clickPanelUp; }
    bool Drag() const { return _drag; }
    engine::Vector2 InputPosition() const;
    PlayerInput Snapshot() const { return {_clickPanel, _clickPanelDown, _clickPanelUp, _drag}; }
    // Where the finger was let go at the end of the last release, when that press was
    // dragged past the drag distance; empty after a tap or a drag made by the flag key.
    std::optional<engine::Vector2> DragReleasePosition() const { return _dragReleasePosition; }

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
    // Hands the flags to the player at each point they change, so a state reads the
    // same values at the same point of the frame as the flags themselves.
    void PublishToPlayer() const;

    bool _clickPanel = false;
    bool _clickPanelDown = false;
    bool _clickPanelUp = false;
    // A release that came in the frame of its press: the press is held for that frame
    // and the release counts in the next, so no tap is lost to a late frame.
    bool _releaseDue = false;
    bool _drag = false;
    // The press moved past the drag distance (not merely the flag key held).
    bool _pointerDrag = false;
    engine::Vector2 _dragStartPosition;
    // The pointer while held, for a release that comes with no pointer left to read.
    engine::Vector2 _heldPosition;
    std::optional<engine::Vector2> _dragReleasePosition;
    bool _touchMode = false;
    float _activeDragDistance = 60.0f;
};

}  // namespace Quillon::Dunmere
