// The authored state machine an Animator plays: parameters, layers of states
// with their clips, and the transitions between them. Shared, never mutated
// after loading.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimatorController {
public:
    struct Parameter {
        enum class Type { Trigger, Bool, Int, Float };
        std::string name;
        Type type = Type::Trigger;
        float defaultFloat = 0;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    struct Condition {
        enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
        std::string parameter;
        Mode mode = Mode::If;
        float threshold = 0;
    };
    struct Transition {
        int destination = -1;  // state index in the layer
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;                // normalized time of the source state
        float duration = 0;                // seconds; the switch happens when it ends
        bool canTransitionToSelf = false;  // any-state transitions only
    };
    struct State {
        std::string name;
        std::string tag;
        int clip = -1;  // index into clips, -1 for an empty state
        float speed = 1;
        std::vector<Transition> transitions;
    };
    struct Layer {
        std::string name;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> anyStateTransitions;
        int FindState(const std::string& stateName) const;
    };

    std::string path;  // where it was loaded from, for messages
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    std::vector<AnimationClip> clips;

    int FindParameter(const std::string& name) const;
    int FindClip(const std::string& name) const;
    // The clip a state plays, or null for an empty state.
    const AnimationClip* ClipOf(const State& state) const;
};

}  // namespace engine
