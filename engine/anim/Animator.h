// Plays an AnimatorController on its object: one state machine per layer,
// driven by triggers, bools, ints and floats, whose states play clips over the
// object's children and fire animation events. Menus animate in unscaled time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/data/Reflect.h"

namespace engine {

class AnimatorLayerPlayer;
class AnimatorParameters;
class Object;

class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    Animator();
    ~Animator() override;

    UpdateMode updateMode() const { return _updateMode; }
    void SetUpdateMode(UpdateMode mode) { _updateMode = mode; }

    // Content path of the controller, e.g. "animators/PauseMenu.json".
    const std::string& controllerPath() const { return _controller; }
    // Loads (or takes from the cache) and starts the controller; problems are logged.
    void SetController(const std::string& path);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return _runtimeController.get(); }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    int layerCount() const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Jumps straight to a state, cancelling any transition of that layer.
    void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0);
    // Starts over from the default states and parameter values, as re-enabling does.
    void Rebind();

    // One step of `deltaTime` seconds in this animator's own clock; AnimatorSystem calls it.
    void Advance(float deltaTime);

    void Awake() override;
    void OnEnable() override;

    static void Reflect(TypeBuilder<Animator>& t);

private:
    struct Binding;
    bool CheckLayer(int layer, const char* what) const;
    void ApplyCurves(const AnimationClip& clip, float clipTime);
    Object* ResolveTarget(const AnimationClip::CurveBinding& curve, Binding& binding);
    bool FireEvent(const AnimationClip::Event& event);

    std::string _controller;
    UpdateMode _updateMode = UpdateMode::Normal;
    std::shared_ptr<const AnimatorController> _runtimeController;
    std::unique_ptr<AnimatorParameters> _parameters;
    std::vector<AnimatorLayerPlayer> _layers;
    std::vector<std::vector<Binding>> _bindings;  // per clip, per curve
    mutable bool _reportedNoController = false;
};

}  // namespace engine
