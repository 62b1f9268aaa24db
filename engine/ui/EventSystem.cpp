/*
 * Turns pointer calls into handler calls on UI components. PointerDown raycasts and records, per
 * pointer id, which components take the press, the click and the drag; PointerMove and PointerUp
 * look that record up and do nothing without one. Finger keys go through the same calls under an
 * id of their own, aimed at the centre of a registered panel. Handlers are held as Ref and checked
 * again before use, since a control can go away or be disabled during a press.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasPass.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The nearest component on `from` or its parents that handles I, like a
// click on a button's label reaching the button.
template <class I>
Component* FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->Parent())
        for (auto& c : o->components())
            if (dynamic_cast<I*>(c.get()) && GameObject::IsLive(c.get()) && c->isActiveAndEnabled())
                return c.get();
    return nullptr;
}

template <class I>
I* Live(const Ref<Component>& c) {
    Component* p = c.Get();
    return p && p->isActiveAndEnabled() ? dynamic_cast<I*>(p) : nullptr;
}

// Pointers reach the current runtime's event system (made on first use) at the input step.
const bool kHearsPointers =
    (InputModule::SetPointerListener([]() -> PointerListener& { return EventSystem::Get(); }),
     true);

}  // namespace

EventSystem& EventSystem::Get() {
    return Runtime::Current()->GetOrAddModule<EventSystem>();
}

Graphic* EventSystem::RaycastTop(Vector2 screen) {
    std::vector<Canvas*> canvases = CanvasPass::Get().RootCanvases();
    std::vector<Graphic*> graphics;
    // Both lists are walked backwards: what is drawn last lies on top, so it is hit first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        graphics.clear();
        (*it)->CollectGraphics(graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if (!(*g)->raycastTarget() || !CanvasGroup::BlocksRaycastsAt((*g)->gameObject()))
                continue;
            if ((*g)->Raycast(screen)) return *g;
        }
    }
    return nullptr;
}

void EventSystem::PointerDown(int pointerId, Vector2 screen) {
    Press press;
    press.data = {pointerId, screen, screen, {}, Time::unscaledTime()};
    if (Graphic* hit = RaycastTop(screen)) {
        // The three searches can end on different objects: a press on a label may find its click
        // handler on the button around it and its drag handler on a panel further up.
        GameObject* target = &hit->gameObject();
        press.down = FindHandler<IPointerDownHandler>(target);
        press.click = FindHandler<IPointerClickHandler>(target);
        press.drag = FindHandler<IDragHandler>(target);
    }
    // Stored before the handler runs, so a handler that cancels all presses reaches this one too.
    // A second press under the same id replaces the first without a release.
    _presses[pointerId] = press;
    if (auto* h = Live<IPointerDownHandler>(press.down)) h->OnPointerDown(press.data);
}

void EventSystem::PointerMove(int pointerId, Vector2 screen) {
    auto it = _presses.find(pointerId);
    if (it == _presses.end()) return;
    PointerEventData& d = it->second.data;
    d.delta = screen - d.position;
    d.position = screen;
    if (auto* h = Live<IDragHandler>(it->second.drag)) h->OnDrag(d);
}

void EventSystem::PointerUp(int pointerId, Vector2 screen) {
    auto it = _presses.find(pointerId);
    if (it == _presses.end()) return;
    // Copied and erased before any handler runs, so a handler that cancels presses or unloads the
    // scene can neither pull the data away nor release this press twice.
    Press press = it->second;
    _presses.erase(it);
    press.data.delta = screen - press.data.position;
    press.data.position = screen;
    // Release goes to what the press reached, wherever the pointer is now.
    Component* pressed = press.down.Get() ? press.down.Get() : press.click.Get();
    if (pressed && pressed->isActiveAndEnabled())
        if (Component* up = FindHandler<IPointerUpHandler>(&pressed->gameObject()))
            dynamic_cast<IPointerUpHandler*>(up)->OnPointerUp(press.data);
    // A drag handler that returns true has used up the release, and no click follows.
    if (auto* h = Live<IEndDragHandler>(press.drag); h && h->OnEndDrag(press.data)) return;
    // A click needs the release over the same control that was pressed.
    Graphic* hit = RaycastTop(screen);
    // Comparing handlers rather than graphics lets a press on a button's label and a release on
    // its background count as one click.
    Component* clickNow = hit ? FindHandler<IPointerClickHandler>(&hit->gameObject()) : nullptr;
    if (auto* h = Live<IPointerClickHandler>(press.click); h && clickNow == press.click.Get())
        h->OnPointerClick(press.data);
}

void EventSystem::AddFingerKeyPanel(Component* panel) {
    // Removing first moves a panel that is already listed to the end, where it is tried first.
    RemoveFingerKeyPanel(panel);
    _fingerKeyPanels.emplace_back(panel);
}

void EventSystem::RemoveFingerKeyPanel(Component* panel) {
    std::erase_if(_fingerKeyPanels,
                  [panel](const Ref<Component>& p) { return !p.Get() || p.Get() == panel; });
}

void EventSystem::AddFocusGroup(Component* group) {
    RemoveFocusGroup(group);
    _focusGroups.emplace_back(group);
}

void EventSystem::RemoveFocusGroup(Component* group) {
    std::erase_if(_focusGroups,
                  [group](const Ref<Component>& g) { return !g.Get() || g.Get() == group; });
}

Component* EventSystem::topFocusGroup() {
    for (auto it = _focusGroups.rbegin(); it != _focusGroups.rend(); ++it)
        if (it->Get() && it->Get()->isActiveAndEnabled()) return it->Get();
    return nullptr;
}

// A menu over the panel takes the mouse's press, so it takes the keys' too:
// the panel counts only while its own centre reaches it.
Component* EventSystem::UncoveredFingerKeyPanel(Vector2& centre) {
    for (auto it = _fingerKeyPanels.rbegin(); it != _fingerKeyPanels.rend(); ++it) {
        Component* panel = it->Get();
        if (!panel || !panel->isActiveAndEnabled()) continue;
        RectTransform* rt = panel->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        // Written for panels that then fail the test too, so the caller may use it only when a
        // panel is returned.
        centre = rt->ScreenRect().center();
        Graphic* hit = RaycastTop(centre);
        if (hit && FindHandler<IPointerDownHandler>(&hit->gameObject()) == panel) return panel;
    }
    return nullptr;
}

void EventSystem::FingerKey(bool down) {
    if (!down) {
        // The release reuses the last recorded position, so its delta is zero. Without a recorded
        // press, letting go of the key does nothing.
        auto it = _presses.find(kFingerKeyPointer);
        if (it != _presses.end()) PointerUp(kFingerKeyPointer, it->second.data.position);
        return;
    }
    Vector2 centre;
    if (UncoveredFingerKeyPanel(centre)) PointerDown(kFingerKeyPointer, centre);
}

void EventSystem::CancelAll() {
    std::map<int, Press> presses;
    // Emptied before the handlers run, so one that starts or ends a press changes the live map and
    // not the one being looped over.
    presses.swap(_presses);
    for (auto& [id, press] : presses) {
        // A cancelled press is released without a click, so the control's action does not fire.
        Component* pressed = press.down.Get() ? press.down.Get() : press.click.Get();
        if (pressed && pressed->isActiveAndEnabled())
            if (auto* up = dynamic_cast<IPointerUpHandler*>(pressed)) up->OnPointerUp(press.data);
    }
}

}  // namespace engine
