#include "engine/ui/FocusGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

// Larger than any distance on a screen.
constexpr float kOutOfLine = 1e6f;

Rect ScreenRectOf(const Selectable* s) {
    const RectTransform* rt = s->gameObject().GetComponent<RectTransform>();
    return rt ? rt->ScreenRect() : Rect{};
}

// How far apart two controls lie across the direction of a move: none where
// they overlap side by side, so a wide button leads down to every small one
// beneath it and each of them back up.
float GapAcross(const Rect& a, const Rect& b, Vector2 direction) {
    const bool vertical = direction.x == 0;
    const float aMin = vertical ? a.xMin() : a.yMin();
    const float aMax = vertical ? a.xMax() : a.yMax();
    const float bMin = vertical ? b.xMin() : b.yMin();
    const float bMax = vertical ? b.xMax() : b.yMax();
    return std::max(0.0f, std::max(bMin - aMax, aMin - bMax));
}

bool Pressed(KeyCode key, KeyCode padKey) {
    return Input::GetKeyDown(key) || Input::GetKeyDown(padKey);
}

}  // namespace

void FocusGroup::SetNavigable(bool on) {
    if (on == _navigable) return;
    _navigable = on;
    if (!on) Focus(nullptr);
}

std::vector<Selectable*> FocusGroup::Candidates() const {
    std::vector<Selectable*> out;
    for (Selectable* s : gameObject().GetComponentsInChildren<Selectable>(false))
        if (Usable(s)) out.push_back(s);
    return out;
}

bool FocusGroup::Usable(const Selectable* s) const {
    return s && s->isActiveAndEnabled() && s->IsInteractable() &&
           s->gameObject().GetComponent<RectTransform>();
}

// The control the menu names, else the first usable one in hierarchy order.
Selectable* FocusGroup::Default() const {
    if (Usable(_firstSelected.Get())) return _firstSelected.Get();
    std::vector<Selectable*> all = Candidates();
    return all.empty() ? nullptr : all.front();
}

// Looks within 45 degrees of the direction, measured from the edges of the
// controls. What overlaps the focused control side by side (its row or its
// column) comes first; then the nearest, sideways distance weighing double;
// of two equally near, the one more in line.
Selectable* FocusGroup::Nearest(Vector2 direction) const {
    Selectable* from = _focused.Get();
    if (!from) return nullptr;
    const Rect origin = ScreenRectOf(from);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : Candidates()) {
        if (s == from) continue;
        const Rect rect = ScreenRectOf(s);
        const Vector2 d = rect.center() - origin.center();
        const float along = d.x * direction.x + d.y * direction.y;
        if (along <= 0.5f) continue;
        const float gap = GapAcross(origin, rect, direction);
        if (gap > along) continue;
        const float inLine = std::fabs(d.x * direction.y - d.y * direction.x);
        const float outOfLine = gap > 0 ? kOutOfLine : 0.0f;
        const float score = outOfLine + along + 2 * gap + 0.1f * inLine;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

void FocusGroup::Focus(Selectable* s) {
    if (Selectable* old = _focused.Get(); old && old != s) old->SetFocused(false);
    _focused = s;
    if (s) s->SetFocused(true);
}

void FocusGroup::Move(Vector2 direction) {
    if (!Usable(_focused.Get())) Focus(Default());
    if (!_focused) return;
    const bool sideways = direction.y == 0 && direction.x != 0;
    if (auto* slider = dynamic_cast<Slider*>(_focused.Get()); slider && sideways) {
        float step = 0.1f * (slider->maxValue() - slider->minValue());
        if (slider->wholeNumbers()) step = std::max(1.0f, std::round(step));
        slider->SetValue(slider->value() + (direction.x > 0 ? step : -step));
        return;
    }
    if (Selectable* next = Nearest(direction)) {
        Focus(next);
    } else if (sideways) {
        (direction.x < 0 ? LeftEdge : RightEdge).Invoke();
    }
}

void FocusGroup::Submit() {
    if (!Usable(_focused.Get())) return;
    if (auto* button = dynamic_cast<Button*>(_focused.Get())) button->Press();
}

void FocusGroup::Update() {
    FollowThePlayersHand();
    if (!_navigable) return;
    if (EventSystem::Get().topFocusGroup() != this) {
        // Kept for when the menu over this one closes, so the keys come back where they were.
        if (_focused) _covered = _focused;
        Focus(nullptr);
        return;
    }
    // A control that went away or stopped taking presses hands the focus on.
    if (!Usable(_focused.Get())) Focus(Usable(_covered.Get()) ? _covered.Get() : Default());
    _covered = nullptr;
    if (Pressed(KeyCode::UpArrow, KeyCode::GamepadUp)) Move({0, 1});
    if (Pressed(KeyCode::DownArrow, KeyCode::GamepadDown)) Move({0, -1});
    if (Pressed(KeyCode::LeftArrow, KeyCode::GamepadLeft)) Move({-1, 0});
    if (Pressed(KeyCode::RightArrow, KeyCode::GamepadRight)) Move({1, 0});
    if (Pressed(KeyCode::Return, KeyCode::GamepadSouth)) Submit();
}

// Keys or a pad show where the focus is; the pointer moving or pressing hides it again.
void FocusGroup::FollowThePlayersHand() {
    static constexpr KeyCode kKeys[][2] = {
        {KeyCode::UpArrow, KeyCode::GamepadUp},     {KeyCode::DownArrow, KeyCode::GamepadDown},
        {KeyCode::LeftArrow, KeyCode::GamepadLeft}, {KeyCode::RightArrow, KeyCode::GamepadRight},
        {KeyCode::Return, KeyCode::GamepadSouth},   {KeyCode::Escape, KeyCode::GamepadEast}};
    struct LastPointer : RuntimeModule {
        bool seen = false;
        Vector3 position;
    };
    LastPointer& last = Runtime::CurrentModule<LastPointer>();
    const Vector3 pointer = Input::mousePosition();
    if (!last.seen) {
        last.seen = true;
        last.position = pointer;
    }
    if (Input::GetMouseButtonDown(0) || pointer.x != last.position.x ||
        pointer.y != last.position.y)
        Selectable::ShowFocus(false);
    last.position = pointer;
    for (const auto& keys : kKeys)
        if (Pressed(keys[0], keys[1])) Selectable::ShowFocus(true);
}

void FocusGroup::OnEnable() {
    EventSystem::Get().AddFocusGroup(this);
}

void FocusGroup::OnDisable() {
    EventSystem::Get().RemoveFocusGroup(this);
    Focus(nullptr);
    _covered = nullptr;
}

void FocusGroup::Reflect(TypeBuilder<FocusGroup>& t) {
    t.Field("firstSelected", &FocusGroup::_firstSelected);
    t.Field("navigable", &FocusGroup::_navigable);
    t.Field("LeftEdge", &FocusGroup::LeftEdge);
    t.Field("RightEdge", &FocusGroup::RightEdge);
    t.Operation("SetNavigable", &FocusGroup::SetNavigable);
}

ENGINE_REGISTER_COMPONENT(FocusGroup);

}  // namespace engine
