/*
 * Advances one layer's state machine and reports which stretch of a clip each step played. Step
 * picks a transition if none is under way, moves the clock and returns an EventWindow, which
 * ForEachEvent turns into calls for the events inside it. State changes go through Enter, which
 * resets the clock and drops any pending transition. The controller is held by plain pointer, so
 * it must outlive the player.
 */
#include "engine/anim/AnimatorLayerPlayer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// An empty state still has a clock, so exit times on it work.
constexpr float kEmptyStateLength = 1.0f;
// A hitch can make a short loop wrap many times in one step; only the last
// few passes fire their events.
constexpr int kMaxLoopsPerStep = 8;
}  // namespace

AnimatorLayerPlayer::AnimatorLayerPlayer(const AnimatorController& controller, int layer)
    : _controller(&controller), _layer(layer) {
    Reset();
}

void AnimatorLayerPlayer::Reset() {
    int count = static_cast<int>(layer().states.size());
    // The clamp needs at least one state, so an empty layer takes index 0 and hasStates guards
    // later use.
    Enter(count == 0 ? 0 : std::clamp(layer().defaultState, 0, count - 1));
}

void AnimatorLayerPlayer::Play(int state, float normalizedTime) {
    Enter(state);
    // Runs after Enter because clipLength reads the new state. Position 0.5 in a 2 s clip gives 1
    // s; setting both times alike means no exit point counts as crossed.
    _time = _previousTime = std::max(0.0f, normalizedTime) * clipLength();
}

void AnimatorLayerPlayer::Enter(int state, float time) {
    _state = state;
    ++_entries;
    _time = _previousTime = time;
    _justEntered = true;
    _next = -1;
    _blend = _blendDuration = 0;
}

float AnimatorLayerPlayer::clipLength() const {
    if (!hasStates()) return kEmptyStateLength;
    const AnimationClip* clip = currentClip();
    return clip && clip->length > 0 ? clip->length : kEmptyStateLength;
}

float AnimatorLayerPlayer::Length() const {
    float speed = hasStates() ? std::fabs(currentState().speed) : 1.0f;
    // A 2 s clip at speed 2 lasts 1 s; speed 0 gives the unscaled length instead of dividing by
    // zero.
    return speed > 0 ? clipLength() / speed : clipLength();
}

float AnimatorLayerPlayer::ClipTime() const {
    const AnimationClip* clip = hasStates() ? currentClip() : nullptr;
    if (!clip) return 0;
    float length = clipLength();
    if (!clip->loop) return std::min(_time, length);
    return std::fmod(_time, length);
}

bool AnimatorLayerPlayer::ExitTimeReached(const AnimatorController::Transition& t) const {
    const AnimationClip* clip = currentClip();
    float now = normalizedTime();
    if (!clip || !clip->loop || t.exitTime >= 1.0f) return now >= t.exitTime;
    // On a loop an exit time below 1 is a point in every pass: it counts when
    // the last step crossed it.
    float before = _previousTime / clipLength();
    // With exit time 0.75, a step from 0.7 to 0.8 takes the floor from -1 to 0 and counts; the
    // next, from 0.8 to 0.9, stays at 0 and does not.
    return std::floor(now - t.exitTime) > std::floor(before - t.exitTime);
}

const AnimatorController::Transition* AnimatorLayerPlayer::PickTransition(
    const AnimatorParameters& parameters) const {
    // Any-state transitions come before the state's own.
    for (const auto& t : layer().anyStateTransitions) {
        if (t.destination == _state && !t.canTransitionToSelf) continue;
        if (t.hasExitTime && !ExitTimeReached(t)) continue;
        if (parameters.AllHold(t)) return &t;
    }
    for (const auto& t : currentState().transitions) {
        if (t.hasExitTime && !ExitTimeReached(t)) continue;
        if (parameters.AllHold(t)) return &t;
    }
    return nullptr;
}

AnimatorLayerPlayer::EventWindow AnimatorLayerPlayer::Step(float deltaTime,
                                                           AnimatorParameters& parameters) {
    if (!hasStates()) return {};
    if (!inTransition()) {
        if (const auto* t = PickTransition(parameters)) {
            parameters.ConsumeTriggers(*t);
            if (t->duration <= 0) {
                Enter(t->destination);
            } else {
                _next = t->destination;
                _blendDuration = t->duration;
            }
        }
    }
    // Taken before a finished blend enters the next state, so the source state's last stretch
    // still fires its events.
    EventWindow window{currentClip(), _time, _time, _justEntered};
    _previousTime = _time;
    _time += deltaTime * std::max(0.0f, currentState().speed);
    _justEntered = false;
    window.to = _time;
    if (inTransition()) {
        _blend += deltaTime;
        if (_blend >= _blendDuration) Enter(_next);
    }
    return window;
}

void AnimatorLayerPlayer::ForEachEvent(
    const EventWindow& w, const std::function<bool(const AnimationClip::Event&)>& fire) {
    if (!w.clip || w.clip->events.empty()) return;
    const AnimationClip& clip = *w.clip;
    auto inside = [&](float t) {
        // The start is left out so an event on the border of two steps fires once; a just-entered
        // state includes it, or events at time 0 would be missed.
        return (t > w.from || (w.includeStart && t == w.from)) && t <= w.to;
    };
    if (!clip.loop || clip.length <= 0) {
        for (const auto& e : clip.events) {
            if (inside(e.time) && !fire(e)) return;
        }
        return;
    }
    // For a 1 s loop played from 0.9 to 2.1, passes 0 to 2 are tried, and an event at 0.2 fires
    // once, at 1.2.
    long first = static_cast<long>(std::floor(w.from / clip.length));
    long last = static_cast<long>(std::floor(w.to / clip.length));
    first = std::max(first, last - kMaxLoopsPerStep);
    for (long pass = first; pass <= last; ++pass) {
        float offset = static_cast<float>(pass) * clip.length;
        for (const auto& e : clip.events) {
            if (inside(e.time + offset) && !fire(e)) return;
        }
    }
}

}  // namespace engine
