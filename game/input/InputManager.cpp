#include "game/input/InputManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/common/UniqueInstance.h"

namespace Quillon::Dunmere {

engine::Vector2 InputManager::InputPosition() const {
    if (!_touchMode) {
        engine::Vector3 mouse = engine::Input::mousePosition();
        return {mouse.x, mouse.y};
    }
    if (engine::Input::touchCount() < 1) return {0, 0};
    return engine::Input::GetTouch(0).position;
}

namespace {
// A player without a pointer cannot drag, so a key held at release stands for the
// drag that opens the flag menu.
bool FlagKeyHeld() {
    return engine::Input::GetKey(engine::KeyCode::F) ||
           engine::Input::GetKey(engine::KeyCode::GamepadNorth);
}
}  // namespace

void InputManager::PublishToPlayer() const {
    // Only the unique manager is the player's: a duplicate is on its way out.
    if (UniqueInstanceOf<InputManager>() == this) IPlayerInputReceiver::Publish(Snapshot());
}

void InputManager::ClickDown() {
    _clickPanel = true;
    _clickPanelDown = true;
    PublishToPlayer();
}

void InputManager::ClickUp() {
    if (_clickPanelDown) {
        _releaseDue = true;
        return;
    }
    Release();
}

void InputManager::Release() {
    if (_clickPanel && FlagKeyHeld()) _drag = true;
    _dragReleasePosition.reset();
    if (_clickPanel && _pointerDrag) {
        const bool pointerReadable = !_touchMode || engine::Input::touchCount() > 0;
        _dragReleasePosition = pointerReadable ? InputPosition() : _heldPosition;
    }
    _pointerDrag = false;
    _clickPanel = false;
    _clickPanelUp = true;
    PublishToPlayer();
}

void InputManager::Awake() {
    engine::Input::SetMultiTouchEnabled(false);
    UniqueInstanceOf<InputManager>() = this;
    PublishToPlayer();
}

void InputManager::Start() {
    if (UniqueInstanceOf<InputManager>() == this) return;
    engine::Debug::LogError(gameObject().name() + "is not unique one");
    engine::Destroy(this);
}

void InputManager::Update() {
    if (_clickPanelDown) _dragStartPosition = InputPosition();
    if (!_clickPanel) return;
    _heldPosition = InputPosition();
    _pointerDrag =
        engine::Vector2::Distance(_dragStartPosition, _heldPosition) > _activeDragDistance;
    _drag = _pointerDrag || FlagKeyHeld();
    PublishToPlayer();
}

void InputManager::LateUpdate() {
    _clickPanelDown = false;
    _clickPanelUp = false;
    // The frame that saw the press held it; the next one sees the release.
    if (_releaseDue) {
        _releaseDue = false;
        Release();
    }
    PublishToPlayer();
}

void InputManager::OnDestroy() {
    if (UniqueInstanceOf<InputManager>() != this) return;
    ReleaseUniqueInstance(UniqueInstanceOf<InputManager>(), this);
    // With no manager left nobody presses, as the player saw it when it asked.
    IPlayerInputReceiver::Withdraw();
}

void InputManager::Reflect(engine::TypeBuilder<InputManager>& t) {
    t.Field("_touchMode", &InputManager::_touchMode);
    t.Field("_activeDragDistance", &InputManager::_activeDragDistance);
    t.Operation("ClickDown", &InputManager::ClickDown);
    t.Operation("ClickUp", &InputManager::ClickUp);
    t.Operation("SetDragDistance", &InputManager::SetDragDistance);
}

ENGINE_REGISTER_COMPONENT(InputManager);

}  // namespace Quillon::Dunmere
