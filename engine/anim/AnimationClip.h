// A keyframed animation: float curves over properties of objects below the
// animator (by relative path) and events that call an operation by name.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

struct AnimationClip {
    struct CurveBinding {
        std::string path;      // child names joined by '/', empty for the animator's own object
        std::string type;      // component type name, or "GameObject"
        std::string property;  // as registered in AnimatedProperties
        AnimationCurve curve;
    };
    struct Event {
        float time = 0;
        std::string function;
        Argument argument;
    };

    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<CurveBinding> curves;
    std::vector<Event> events;  // sorted by time
};

}  // namespace engine
