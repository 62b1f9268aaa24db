// An engine system that plugs into the frame loop (physics, input, animation,
// rendering, audio). The core calls these at their fixed places in the frame.
#pragma once

namespace engine {

class Scene;

class RuntimeModule {
public:
    virtual ~RuntimeModule() = default;
    // Frame step 3, after every FixedUpdate: simulate and deliver contacts.
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
    // Frame step 4: platform input and UI pointer events.
    virtual void PlatformInput() {}
    // Frame step 5, after delayed calls and sequences.
    virtual void Animate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    // Frame step 6, after LateUpdate.
    virtual void Render() {}
    // Frame step 6, after Render and before the frame's releases: callbacks
    // owed for changes made outside a step (contact exits of colliders
    // disabled or destroyed during the frame), while their objects still exist.
    virtual void DeliverOwedCallbacks() {}
    // After the frame's releases; modules drop what they hold of freed objects.
    virtual void EndFrame() {}
    // Before a scene's objects are destroyed.
    virtual void SceneUnloading(Scene&) {}
};

}  // namespace engine
