// Routes each pointer to the UI: a press goes to the topmost raycast target
// under it (root canvases by sorting order, then drawing order), and to the
// nearest handler on that target or its parents; release, click and drag go
// to what the press found, and a drag handler may take the release from the click.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeModule.h"
#include "engine/input/PointerListener.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Component;
class GameObject;
class Graphic;

// The input module hands it every pointer at the input step of the frame.
class EventSystem : public RuntimeModule, public PointerListener {
public:
    static EventSystem& Get();

    // The topmost graphic a pointer at `screen` hits, or null.
    Graphic* RaycastTop(Vector2 screen);
    bool IsPointerOverUI(Vector2 screen) { return RaycastTop(screen) != nullptr; }

    void PointerDown(int pointerId, Vector2 screen) override;
    void PointerMove(int pointerId, Vector2 screen) override;
    void PointerUp(int pointerId, Vector2 screen) override;
    // The finger keys press the panel that takes them, while nothing covers it.
    void FingerKey(bool down) override;
    // Panels that the finger keys press; the one enabled last wins.
    void AddFingerKeyPanel(Component* panel);
    void RemoveFingerKeyPanel(Component* panel);
    // The keys' focus belongs to the menu shown last: focus groups in the order enabled.
    void AddFocusGroup(Component* group);
    void RemoveFocusGroup(Component* group);
    Component* topFocusGroup();
    // The pointer id under which a finger key's press travels.
    static constexpr int kFingerKeyPointer = -1;
    // Drops every press in flight (focus lost, scene change).
    void CancelAll();

    // Presses of the old scene end silently; their controls are going away.
    void SceneUnloading(Scene&) override { _presses.clear(); }

private:
    struct Press {
        PointerEventData data;
        Ref<Component> down;
        Ref<Component> click;
        Ref<Component> drag;
    };
    Component* UncoveredFingerKeyPanel(Vector2& centre);

    std::map<int, Press> _presses;
    std::vector<Ref<Component>> _fingerKeyPanels;
    std::vector<Ref<Component>> _focusGroups;
};

}  // namespace engine
