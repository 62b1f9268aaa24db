// Runs one layer of a controller: which state plays, how far into it, and the
// transition under way. Knows nothing of objects; the Animator applies the
// clip and fires the events this reports.
#pragma once

#include <functional>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorParameters.h"

namespace engine {

class AnimatorLayerPlayer {
public:
    // The stretch of a clip that one step played, for firing its events.
    struct EventWindow {
        const AnimationClip* clip = nullptr;
        float from = 0;  // clip seconds, before wrapping
        float to = 0;
        bool includeStart = false;  // the state was just entered
    };

    AnimatorLayerPlayer(const AnimatorController& controller, int layer);

    void Reset();
    void Play(int state, float normalizedTime);
    // Takes at most one transition, then advances `deltaTime` seconds.
    EventWindow Step(float deltaTime, AnimatorParameters& parameters);
    // Calls `fire` for each event in the window in time order; stops when it returns false.
    static void ForEachEvent(const EventWindow& window,
                             const std::function<bool(const AnimationClip::Event&)>& fire);

    const AnimatorController::State& currentState() const { return layer().states[_state]; }
    int currentStateIndex() const { return _state; }
    const AnimationClip* currentClip() const { return _controller->ClipOf(currentState()); }
    // Where the clip is sampled: wrapped for loops, held at the end otherwise.
    float ClipTime() const;
    float normalizedTime() const { return _time / clipLength(); }
    float Length() const;
    bool inTransition() const { return _next >= 0; }
    bool hasStates() const { return !layer().states.empty(); }
    // Counts state entries, so a caller can tell that an event switched states.
    int entryCount() const { return _entries; }

private:
    const AnimatorController::Layer& layer() const { return _controller->layers[_layer]; }
    float clipLength() const;
    void Enter(int state, float time = 0);
    const AnimatorController::Transition* PickTransition(
        const AnimatorParameters& parameters) const;
    bool ExitTimeReached(const AnimatorController::Transition& t) const;

    const AnimatorController* _controller;
    int _layer;
    int _state = 0;
    float _time = 0;  // clip seconds since the state was entered
    float _previousTime = 0;
    bool _justEntered = true;
    int _next = -1;  // destination of the transition under way
    float _blend = 0;
    float _blendDuration = 0;
    int _entries = 0;
};

}  // namespace engine
