/*
 * Keeps one live value per controller parameter, at the same index, and tests transition
 * conditions against them. The controller given to Reset must outlive its use here, since names
 * and types are looked up in it each time; without one, every name is unknown. Testing a
 * transition changes nothing; clearing its triggers is a separate step for when it is taken.
 */
#include "engine/anim/AnimatorParameters.h"

namespace engine {

void AnimatorParameters::Reset(const AnimatorController* controller) {
    _controller = controller;
    _values.clear();
    if (!controller) return;
    for (const auto& p : controller->parameters)
        _values.push_back({p.defaultBool, p.defaultInt, p.defaultFloat});
}

int AnimatorParameters::Find(const std::string& name) const {
    return _controller ? _controller->FindParameter(name) : -1;
}

bool AnimatorParameters::Holds(const AnimatorController::Condition& condition) const {
    using Mode = AnimatorController::Condition::Mode;
    int index = Find(condition.parameter);
    if (index < 0) return false;
    const Value& v = _values[index];
    switch (TypeOf(index)) {
        case Type::Trigger:
        case Type::Bool:
            return condition.mode == Mode::IfNot ? !v.b : v.b;
        case Type::Int: {
            // The cast drops the fraction, so a threshold of 3.9 compares as 3.
            int t = static_cast<int>(condition.threshold);
            switch (condition.mode) {
                case Mode::Greater:
                    return v.i > t;
                case Mode::Less:
                    return v.i < t;
                case Mode::Equals:
                    return v.i == t;
                case Mode::NotEqual:
                    return v.i != t;
                default:
                    return false;
            }
        }
        case Type::Float:
            switch (condition.mode) {
                case Mode::Greater:
                    return v.f > condition.threshold;
                case Mode::Less:
                    return v.f < condition.threshold;
                case Mode::Equals:
                    return v.f == condition.threshold;
                case Mode::NotEqual:
                    return v.f != condition.threshold;
                default:
                    return false;
            }
    }
    return false;
}

bool AnimatorParameters::AllHold(const AnimatorController::Transition& transition) const {
    for (const auto& c : transition.conditions)
        if (!Holds(c)) return false;
    // An empty list holds, which lets a transition with only an exit time go ahead.
    return true;
}

void AnimatorParameters::ConsumeTriggers(const AnimatorController::Transition& transition) {
    for (const auto& c : transition.conditions) {
        int index = Find(c.parameter);
        // Bools keep their value. A trigger is cleared so that one setting of it can't start
        // another transition on a later step.
        if (index >= 0 && TypeOf(index) == Type::Trigger) _values[index].b = false;
    }
}

}  // namespace engine
