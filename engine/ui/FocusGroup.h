// Menus without a pointer: the arrow keys or the d-pad move a visible focus
// between the interactable controls under this panel, by where they sit on
// screen; Return or the pad's south button presses the focused button. Of
// several groups shown together, the one enabled last has the keys.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Selectable.h"

namespace engine {

class FocusGroup : public Component {
public:
    // Left and right with nothing further that way, as for turning pages.
    EventList LeftEdge;
    EventList RightEdge;

    Selectable* focused() const { return _focused.Get(); }
    Selectable* firstSelected() const { return _firstSelected.Get(); }
    void SetFirstSelected(Selectable* s) { _firstSelected = s; }
    // Whether the keys act now; a menu takes them only while it rests.
    bool navigable() const { return _navigable; }
    void SetNavigable(bool on);

    // To the nearest control that way; a focused slider takes left and right.
    void Move(Vector2 direction);
    void Submit();

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<FocusGroup>& t);

private:
    std::vector<Selectable*> Candidates() const;
    bool Usable(const Selectable* s) const;
    Selectable* Default() const;
    Selectable* Nearest(Vector2 direction) const;
    void Focus(Selectable* s);
    static void FollowThePlayersHand();

    Ref<Selectable> _firstSelected;
    Ref<Selectable> _focused;
    // Where the focus was when another group took the keys.
    Ref<Selectable> _covered;
    bool _navigable = true;
};

}  // namespace engine
