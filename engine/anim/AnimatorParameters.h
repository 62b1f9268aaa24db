// The live values of an animator's parameters, in the controller's order, and
// the checks transitions make against them.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

class AnimatorParameters {
public:
    using Type = AnimatorController::Parameter::Type;

    // Back to the controller's defaults; triggers unset.
    void Reset(const AnimatorController* controller);
    // Index of `name`, or -1.
    int Find(const std::string& name) const;
    Type TypeOf(int index) const { return _controller->parameters[index].type; }

    void SetFlag(int index, bool value) { _values[index].b = value; }
    bool Flag(int index) const { return _values[index].b; }
    void SetInt(int index, int value) { _values[index].i = value; }
    int Int(int index) const { return _values[index].i; }
    void SetFloat(int index, float value) { _values[index].f = value; }
    float Float(int index) const { return _values[index].f; }

    bool Holds(const AnimatorController::Condition& condition) const;
    bool AllHold(const AnimatorController::Transition& transition) const;
    // A transition that fires uses up the triggers it tested.
    void ConsumeTriggers(const AnimatorController::Transition& transition);

private:
    struct Value {
        bool b = false;
        int i = 0;
        float f = 0;
    };
    const AnimatorController* _controller = nullptr;
    std::vector<Value> _values;
};

}  // namespace engine
