/*
 * Turns platform events into the input state of one frame. The input step first clears what lasted
 * a single frame, then applies the events in order to the touch list, the key sets, and the pause
 * and quit flags. Held keys and resting touches carry over between frames. For pointers and finger
 * keys the state changes first and the listener, if one can be found, is told afterwards.
 */
#include "engine/input/InputModule.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/PointerListener.h"
#include "engine/input/ReplayDeck.h"

namespace engine {

namespace {
// A static inside a function is set up on first use, so a finder can be registered at any point of
// program start.
InputModule::ListenerFinder& Finder() {
    static InputModule::ListenerFinder finder = nullptr;
    return finder;
}

// The finder is called anew for each notification, so no listener is kept here. Null until a
// finder is set.
PointerListener* Listener() {
    return Finder() ? &Finder()() : nullptr;
}
}  // namespace

// Needs a current runtime, as the pointer is not checked; Input's own lookup is the one that
// tolerates none.
InputModule& InputModule::Get() {
    return Runtime::Current()->GetOrAddModule<InputModule>();
}

void InputModule::SetPointerListener(ListenerFinder finder) {
    Finder() = finder;
}

// BeginFrame has to come first, or it would wipe the presses and lifts just applied. The events
// pass through ReplayDeck along with the unscaled frame time, and what it returns is what gets
// applied.
void InputModule::PlatformInput() {
    BeginFrame();
    const float frameTime = Runtime::Current()->timeData().unscaledDeltaTime;
    for (const PlatformEvent& e : ReplayDeck::InputOfFrame(PlatformEvents::TakeAll(), frameTime))
        Apply(e);
}

void InputModule::BeginFrame() {
    _down.clear();
    _up.clear();
    _began.clear();
    _ended.clear();
    // Lifted pointers were reported for one frame; the rest rest until they move.
    std::erase_if(_touches, [](const Touch& t) {
        return t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled;
    });
    for (Touch& t : _touches) {
        t.phase = Touch::Phase::Stationary;
        t.deltaPosition = {};
    }
}

Touch* InputModule::FindTouch(int id) {
    for (Touch& t : _touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void InputModule::Apply(const PlatformEvent& e) {
    using Kind = PlatformEvent::Kind;
    switch (e.kind) {
        case Kind::PointerDown:
            PointerDown(e);
            break;
        case Kind::PointerMove:
            PointerMove(e);
            break;
        case Kind::PointerUp:
            PointerUp(e);
            break;
        case Kind::KeyDown:
            KeyPressed(KeyCodeFromName(e.key));
            break;
        case Kind::KeyUp:
            KeyReleased(KeyCodeFromName(e.key));
            break;
        case Kind::GamepadRemoved: {
            // Iterates over a copy, because KeyReleased erases from _held and would invalidate the
            // loop.
            const std::set<KeyCode> held = _held;
            for (KeyCode k : held)
                if (IsGamepadKey(k)) KeyReleased(k);
            break;
        }
        case Kind::ApplicationPause:
            SetPaused(true);
            break;
        case Kind::ApplicationResume:
            SetPaused(false);
            break;
        case Kind::Quit:
            _quit = true;
            break;
    }
}

// A finger lifted and put down again within one frame reuses its entry, which turns from Ended to
// Began, while _ended still keeps the lift.
void InputModule::PointerDown(const PlatformEvent& e) {
    Touch* t = FindTouch(e.touchId);
    if (!t) {
        _touches.push_back({});
        t = &_touches.back();
    }
    *t = {e.touchId, e.position, {}, Touch::Phase::Began};
    _began.insert(e.touchId);
    // Keeps the lowest finger id first, which Input relies on when multi-touch is off. The sort
    // moves entries, so t must not be used after it.
    std::stable_sort(_touches.begin(), _touches.end(),
                     [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
    if (e.touchId == 0 || _multiTouch) _pointer = e.position;
    if (PointerListener* l = Listener()) l->PointerDown(e.touchId, e.position);
}

void InputModule::PointerMove(const PlatformEvent& e) {
    if (e.touchId == 0) _pointer = e.position;
    if (Touch* t = FindTouch(e.touchId)) {
        // Moves within one frame add up: from x 10 to 14 to 20 gives a delta of 10.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // A touch that began this frame stays Began, so game code does not miss its start.
        if (t->phase != Touch::Phase::Began) t->phase = Touch::Phase::Moved;
        if (PointerListener* l = Listener()) l->PointerMove(e.touchId, e.position);
    }
}

void InputModule::PointerUp(const PlatformEvent& e) {
    if (e.touchId == 0) _pointer = e.position;
    Touch* t = FindTouch(e.touchId);
    if (!t) return;
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    t->phase = Touch::Phase::Ended;
    _ended.insert(e.touchId);
    if (PointerListener* l = Listener()) l->PointerUp(e.touchId, e.position);
}

// The pad's east button is the back key, as Escape is.
void InputModule::KeyPressed(KeyCode k) {
    // Escape is handled as a key of its own, with its own entries in the sets, before the east
    // button is recorded too.
    if (k == KeyCode::GamepadEast) KeyPressed(KeyCode::Escape);
    // Unknown names and repeats of a held key stop here, so _down records a press once.
    if (k == KeyCode::None || _held.count(k)) return;
    _down.insert(k);
    _held.insert(k);
    // Counted after the insert, so 1 means the first finger key. Space down presses the finger;
    // the south button joining it makes 2 and sends nothing.
    if (IsFingerKey(k) && FingerKeysHeld() == 1)
        if (PointerListener* l = Listener()) l->FingerKey(true);
}

void InputModule::KeyReleased(KeyCode k) {
    if (k == KeyCode::GamepadEast) KeyReleased(KeyCode::Escape);
    // A release without a recorded press is ignored. A key pressed and released in one frame ends
    // up in both _down and _up but not in _held.
    if (!_held.erase(k)) return;
    _up.insert(k);
    // Space and the pad's button held together are one finger, lifted with the last.
    if (IsFingerKey(k) && FingerKeysHeld() == 0)
        if (PointerListener* l = Listener()) l->FingerKey(false);
}

int InputModule::FingerKeysHeld() const {
    return static_cast<int>(std::count_if(_held.begin(), _held.end(), IsFingerKey));
}

void InputModule::SetPaused(bool paused) {
    // Focus lost and minimised can both arrive; the game hears one pause.
    if (paused == _paused) return;
    _paused = paused;
    Runtime::Current()->SendApplicationPause(paused);
}

}  // namespace engine
