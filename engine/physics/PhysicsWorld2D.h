// The 2D physics world as a runtime module, made on first use through Current().
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RuntimeModule.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

namespace detail {
struct WorldState;
struct ColliderProxy;
struct BodyProxy;
struct QueryShape;
struct ContactEvent;
}  // namespace detail

// Owns the Box2D world, keeps it in step with the Rigidbody2D and collider
// components, and delivers contact callbacks after each step.
class PhysicsWorld2D : public RuntimeModule {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;

    static PhysicsWorld2D& Current();

    void PhysicsStep(float fixedDeltaTime) override;
    // Exits owed by colliders removed outside the step go out before the
    // frame frees what was destroyed.
    void DeliverOwedCallbacks() override;
    void EndFrame() override;
    void SceneUnloading(Scene& scene) override;

    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    // Picks up layer changes of objects with colliders.
    void Refilter();

    std::vector<RaycastHit2D> Cast(const detail::QueryShape& shape, Vector2 translation,
                                   int layerMask);
    bool OverlapPoint(const Collider2D& collider, Vector2 worldPoint) const;

    // Box2D bodies and fixtures alive, for tests and tools.
    int BodyCount() const;
    int FixtureCount() const;

    // The component side.
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void ApplyBodySettings(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void RebuildCollider(Collider2D& collider);
    void ApplyMaterial(Collider2D& collider);
    void ApplyMaterials(Rigidbody2D& body);

    detail::WorldState& state() { return *_state; }

private:
    // The step's stages, in order.
    void SyncMovedTransforms();
    void BeginBodyMoves(float dt);
    void Simulate(float dt);
    void EndBodyMoves();
    void ApplyQueuedChanges();
    void WriteBodyTransforms();
    void CollectContacts();
    void CollectTriggersOnOutlines();
    void DispatchContacts();
    void DispatchOwedExits();
    void ReleaseRetired();

    void Deliver(detail::ColliderProxy& own, detail::ColliderProxy& other,
                 const detail::ContactEvent& e, float sign);
    void DestroyBody(detail::BodyProxy& body);
    detail::BodyProxy* FindBody(const Collider2D& collider) const;
    void Build(detail::ColliderProxy& proxy);
    void BuildFixtures(detail::ColliderProxy& proxy);
    void DestroyFixtures(detail::ColliderProxy& proxy);
    void RebuildOutlineNear(std::vector<detail::ColliderProxy*> near,
                            const detail::ColliderProxy* skip);
    void RefreshIfMoved(detail::ColliderProxy& proxy);
    void Unregister(detail::ColliderProxy& proxy);
    void MaterialOf(const detail::ColliderProxy& proxy, float& friction, float& restitution) const;

    std::unique_ptr<detail::WorldState> _state;
};

}  // namespace engine
