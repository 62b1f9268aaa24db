// Drains the platform event queue once a frame, at the input step: updates
// the key, mouse and touch state that Input reads, hands pointers to the
// pointer listener (the UI event system), and turns focus changes into
// OnApplicationPause calls.
#pragma once

#include <set>
#include <vector>

#include "engine/core/RuntimeModule.h"
#include "engine/input/Input.h"
#include "engine/input/PlatformEvents.h"

namespace engine {

class PointerListener;

class InputModule : public RuntimeModule {
public:
    static InputModule& Get();

    // How pointers reach the current runtime's listener (the UI registers its
    // event system once, at start-up); without one, pointers only move the input state.
    using ListenerFinder = PointerListener& (*)();
    static void SetPointerListener(ListenerFinder finder);

    void PlatformInput() override;
    // Applies one event now; PlatformInput calls it for each queued event.
    void Apply(const PlatformEvent& event);

    bool KeyDown(KeyCode key) const { return _down.count(key) > 0; }
    bool KeyHeld(KeyCode key) const { return _held.count(key) > 0; }
    bool KeyUp(KeyCode key) const { return _up.count(key) > 0; }
    const std::vector<Touch>& touches() const { return _touches; }
    // Pointer `id` went down (or up) this frame, even when both happened in it.
    bool PointerBegan(int id) const { return _began.count(id) > 0; }
    bool PointerEnded(int id) const { return _ended.count(id) > 0; }
    Vector2 PointerPosition() const { return _pointer; }
    bool multiTouch() const { return _multiTouch; }
    void SetMultiTouch(bool enabled) { _multiTouch = enabled; }
    bool gyro() const { return _gyro; }
    void SetGyro(bool enabled) { _gyro = enabled; }
    bool paused() const { return _paused; }
    // A quit event was seen (window closed, or a scenario asked).
    bool quitRequested() const { return _quit; }

private:
    void BeginFrame();
    Touch* FindTouch(int id);
    void PointerDown(const PlatformEvent& e);
    void PointerMove(const PlatformEvent& e);
    void PointerUp(const PlatformEvent& e);
    void SetPaused(bool paused);
    void KeyPressed(KeyCode key);
    void KeyReleased(KeyCode key);
    int FingerKeysHeld() const;

    std::set<KeyCode> _down, _held, _up;
    std::set<int> _began, _ended;
    std::vector<Touch> _touches;
    Vector2 _pointer;
    bool _multiTouch = true;
    bool _gyro = false;
    bool _paused = false;
    bool _quit = false;
};

}  // namespace engine
