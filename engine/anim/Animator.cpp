/*
 * Plays an animator controller on a game object: each step moves the layers on, writes their
 * clips' curves to the animated properties and then fires the clips' events. Rebind builds the
 * run-time state from the controller, namely parameters, one player per layer and one binding per
 * curve, and runs whenever the controller changes or the component is enabled. Game code sets
 * parameters and calls Play by name; a wrong name is logged and changes nothing. Events can call
 * back into the animator while Advance is walking it, so Advance checks after each event whether
 * it may go on.
 */
#include "engine/anim/Animator.h"

#include <fmt/format.h>

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/AnimatorLayerPlayer.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

// Where one curve of a clip lands on this animator's objects, found once.
struct Animator::Binding {
    // Set before `target` in ResolveTarget, and a target is found only through a property, so a
    // live target implies a non-null property.
    const AnimatedProperty* property = nullptr;
    Ref<Object> target;
    bool resolved = false;
    // Set when a lookup fails and is logged; the curve is then left alone until Rebind makes new
    // bindings.
    bool reported = false;
};

namespace {
using ParamType = AnimatorController::Parameter::Type;

const char* TypeName(ParamType type) {
    switch (type) {
        case ParamType::Trigger:
            return "Trigger";
        case ParamType::Bool:
            return "Bool";
        case ParamType::Int:
            return "Int";
        case ParamType::Float:
            return "Float";
    }
    return "?";
}

// Follows child names one level at a time: "a/b" finds "a" under the root, then "b" under that. An
// empty path gives the root itself, and a missing child ends the walk with null.
GameObject* FindByPath(GameObject& root, const std::string& path) {
    Transform* at = &root.transform();
    size_t start = 0;
    while (at && start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        at = at->Find(path.substr(start, end - start));
        start = end + 1;
    }
    return at ? &at->gameObject() : nullptr;
}
}  // namespace

// The parameter store exists from construction on, so Rebind and the parameter accessors use it
// without a null check.
Animator::Animator() : _parameters(std::make_unique<AnimatorParameters>()) {}
// Defaulted here, where Binding is a complete type, which destroying the stored bindings needs.
Animator::~Animator() = default;

void Animator::Awake() {
    AnimatorSystem::Get().Add(*this);
    // A controller object that was handed over before Awake wins over the path field.
    if (!_runtimeController && !_controller.empty()) SetController(_controller);
}

// Re-enabling starts over from the default states and parameter values, so a
// menu shown again plays its opening animation again.
void Animator::OnEnable() {
    Rebind();
}

// On a failed load this passes null on, so the previous controller is dropped and the animator is
// left with no layers.
void Animator::SetController(const std::string& path) {
    _controller = path;
    std::vector<ContentError> errors;
    auto loaded = AnimatorSystem::Get().LoadController(path, errors);
    for (const ContentError& e : errors) Debug::LogError(e.ToString());
    if (!loaded)
        Debug::LogError(
            fmt::format("Animator on '{}': controller '{}' did not load", name(), path));
    SetController(std::move(loaded));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _runtimeController = std::move(controller);
    Rebind();
}

// `_layers` runs parallel to the controller's layers and `_bindings` to its clips, with one entry
// per curve; the rest of the code indexes them on that basis. Without a controller both stay
// empty. Anything found or reported for earlier bindings is forgotten, so targets are looked up
// afresh.
void Animator::Rebind() {
    const AnimatorController* c = _runtimeController.get();
    _parameters->Reset(c);
    _layers.clear();
    _bindings.clear();
    if (!c) return;
    for (size_t i = 0; i < c->layers.size(); ++i) _layers.emplace_back(*c, static_cast<int>(i));
    for (const AnimationClip& clip : c->clips) _bindings.emplace_back(clip.curves.size());
}

namespace {
// The parameter `name` of the wanted type, or -1 with the reason logged.
int Slot(const AnimatorParameters& params, const Animator& a, const std::string& name,
         ParamType want) {
    int index = params.Find(name);
    if (index < 0) {
        Debug::LogError(fmt::format("Animator on '{}': no parameter '{}'", a.name(), name));
        return -1;
    }
    // Types must match exactly, with no conversion between Int and Float. Triggers and bools are
    // both set through SetFlag, so this check is what keeps SetBool off a trigger.
    if (params.TypeOf(index) != want) {
        Debug::LogError(fmt::format("Animator on '{}': parameter '{}' is a {}, not a {}", a.name(),
                                    name, TypeName(params.TypeOf(index)), TypeName(want)));
        return -1;
    }
    return index;
}
}  // namespace

void Animator::SetTrigger(const std::string& name) {
    if (int i = Slot(*_parameters, *this, name, ParamType::Trigger); i >= 0)
        _parameters->SetFlag(i, true);
}
void Animator::ResetTrigger(const std::string& name) {
    if (int i = Slot(*_parameters, *this, name, ParamType::Trigger); i >= 0)
        _parameters->SetFlag(i, false);
}
void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Slot(*_parameters, *this, name, ParamType::Bool); i >= 0)
        _parameters->SetFlag(i, value);
}
bool Animator::GetBool(const std::string& name) const {
    int i = Slot(*_parameters, *this, name, ParamType::Bool);
    return i >= 0 && _parameters->Flag(i);
}
void Animator::SetInteger(const std::string& name, int value) {
    if (int i = Slot(*_parameters, *this, name, ParamType::Int); i >= 0)
        _parameters->SetInt(i, value);
}
int Animator::GetInteger(const std::string& name) const {
    int i = Slot(*_parameters, *this, name, ParamType::Int);
    // A missing or wrongly typed parameter reads as 0 after Slot has logged it; the other getters
    // do likewise with false and 0.
    return i >= 0 ? _parameters->Int(i) : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (int i = Slot(*_parameters, *this, name, ParamType::Float); i >= 0)
        _parameters->SetFloat(i, value);
}
float Animator::GetFloat(const std::string& name) const {
    int i = Slot(*_parameters, *this, name, ParamType::Float);
    return i >= 0 ? _parameters->Float(i) : 0.0f;
}

int Animator::layerCount() const {
    return static_cast<int>(_layers.size());
}

// Guards the calls that need a current state: the layer must exist and have states. A missing
// controller is logged once, a bad layer on every call.
bool Animator::CheckLayer(int layer, const char* what) const {
    if (!_runtimeController) {
        // A failed load was reported already; one more line says who is left without.
        if (!_reportedNoController)
            Debug::LogError(fmt::format("Animator on '{}': {} without a controller", name(), what));
        _reportedNoController = true;
        return false;
    }
    if (layer >= 0 && layer < layerCount() && _layers[layer].hasStates()) return true;
    Debug::LogError(fmt::format("Animator on '{}': {} of layer {}, but it has {} layer(s)", name(),
                                what, layer, layerCount()));
    return false;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!CheckLayer(layer, "GetCurrentAnimatorStateInfo")) return {};
    const AnimatorLayerPlayer& p = _layers[layer];
    const auto& s = p.currentState();
    return AnimatorStateInfo(s.name, s.tag, p.normalizedTime(), p.Length(), s.speed);
}

// Answers false for a layer that does not exist, without logging, unlike the calls that go through
// CheckLayer.
bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && _layers[layer].inTransition();
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (!CheckLayer(layer, "Play")) return;
    int state = _runtimeController->layers[layer].FindState(stateName);
    // An unknown state leaves the layer playing what it was.
    if (state < 0) {
        Debug::LogError(
            fmt::format("Animator on '{}': no state '{}' in layer {}", name(), stateName, layer));
        return;
    }
    _layers[layer].Play(state, normalizedTime);
}

void Animator::Advance(float deltaTime) {
    // Events may swap the controller or switch this object off; hold on to
    // what this step is walking.
    std::shared_ptr<const AnimatorController> keep = _runtimeController;
    if (!keep) return;
    // Layers go in index order, so where two of them drive the same property the later one's value
    // stands.
    for (size_t i = 0; i < _layers.size(); ++i) {
        AnimatorLayerPlayer::EventWindow window = _layers[i].Step(deltaTime, *_parameters);
        // The curves are applied before the events fire, so receivers find the object already
        // posed for this step.
        if (const AnimationClip* clip = _layers[i].currentClip())
            ApplyCurves(*clip, _layers[i].ClipTime());
        bool stopped = false;
        // Taken after Step, so states entered by Step itself do not count as a change; a
        // difference seen below comes from an event.
        int entries = _layers[i].entryCount();
        AnimatorLayerPlayer::ForEachEvent(window, [&](const AnimationClip::Event& e) {
            // `stopped` has to be tested before `_layers[i]` is touched below, since a swapped
            // controller has rebuilt the list and index i may no longer exist in it.
            stopped = !FireEvent(e) || keep != _runtimeController;
            // A Play from an event leaves the rest of the old clip unplayed.
            return !stopped && _layers[i].entryCount() == entries;
        });
        if (stopped) return;
    }
}

void Animator::ApplyCurves(const AnimationClip& clip, float clipTime) {
    // The clip's position in the controller's own array picks its row of bindings, so the third
    // clip uses row 2. The reference must therefore point into that array; a copy of the clip
    // would not do.
    auto index = static_cast<size_t>(&clip - _runtimeController->clips.data());
    if (index >= _bindings.size()) return;
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        const AnimationClip::CurveBinding& curve = clip.curves[i];
        Binding& b = _bindings[index][i];
        if (Object* target = ResolveTarget(curve, b))
            b.property->setter(*target, curve.curve.Evaluate(clipTime));
    }
}

// Returns the remembered target while it lives. Once it is gone the lookup runs again, so an
// object put back at the same path is picked up, unless a lookup has failed in the meantime.
Object* Animator::ResolveTarget(const AnimationClip::CurveBinding& curve, Binding& b) {
    if (Object* live = b.target.Get()) return live;
    if (b.resolved && b.reported) return nullptr;
    b.resolved = true;
    b.property = AnimatedProperties::Find(curve.type, curve.property);
    GameObject* object = FindByPath(gameObject(), curve.path);
    Object* target =
        (b.property && object) ? AnimatedProperties::Target(*b.property, *object) : nullptr;
    if (!target && !b.reported) {
        b.reported = true;
        // Names the first cause in the order of the lookup: property, then path, then component.
        std::string what = !b.property ? "an unknown property"
                           : !object   ? "no object at that path"
                                       : "no " + curve.type + " there";
        Debug::LogError(fmt::format("Animator on '{}': curve {}.{} at path '{}' has {}", name(),
                                    curve.type, curve.property, curve.path, what));
    }
    b.target.Reset(target);
    return target;
}

// Calls the operation on every live component of this object that has it, and returns whether the
// animator may go on with its step.
bool Animator::FireEvent(const AnimationClip::Event& event) {
    // Collected before any call, because a receiver may add or remove components and so upset a
    // walk over the list itself. The references let a component destroyed by an earlier receiver
    // be skipped.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : gameObject().components()) {
        const TypeInfo* type = c->GetTypeInfo();
        if (!c->isDestroyed() && type && type->FindOperation(event.function))
            receivers.emplace_back(c.get());
    }
    if (receivers.empty())
        Debug::LogError(
            fmt::format("AnimationEvent '{}' on '{}' has no receiver", event.function, name()));
    for (const Ref<Component>& r : receivers)
        if (Component* c = r.Get())
            c->GetTypeInfo()->CallOperation(*c, event.function, event.argument);
    // An event may have destroyed or disabled this animator; false makes Advance drop the
    // remaining events and layers.
    return !isDestroyed() && isActiveAndEnabled();
}

namespace {
// Read with the content, so a controller path that names nothing, a folder or a pipe
// is an error at the field that names it, in the check and at load alike.
void CheckController(const DataNode& n, BindContext& c, const std::string& path) {
    // No path is allowed, as the controller can also be set from code.
    if (path.empty()) return;
    std::vector<ContentError> errors;
    if (AnimatorSystem::Get().LoadController(path, errors)) return;
    // The loader's own errors come first, then one at the field that named the path.
    c.errors().insert(c.errors().end(), errors.begin(), errors.end());
    c.Error(n, "animator controller '" + path + "' could not be loaded");
}
}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("_controller", &Animator::_controller, &CheckController);
    t.Field("_updateMode", &Animator::_updateMode);
}

ENGINE_REGISTER_COMPONENT(Animator);
ENGINE_REGISTER_ENUM(Animator::UpdateMode, {{"Normal", 0}, {"UnscaledTime", 1}});

}  // namespace engine
