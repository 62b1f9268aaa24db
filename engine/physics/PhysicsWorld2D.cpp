/*
 * Keeps a Box2D world matched to the collider and rigidbody components through proxies, which
 * record what physics last read of each. A step copies moved transforms in, simulates, applies
 * changes queued while the world was locked, writes poses back, and only then calls the contact
 * callbacks. Static solid polygons also go into a shared outline, whose fixtures depend on their
 * neighbours, so adding or removing one rebuilds those around it. Removed collider proxies are
 * retired rather than freed, because exit events still point to them.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentCache.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/ShapeQuery.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {

using detail::BodyProxy;
using detail::ColliderProxy;
using detail::ContactEvent;
using detail::ShapePiece;

namespace {

constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;
// Rounds of owed exits whose callbacks remove more colliders.
constexpr int MaxOwedRounds = 16;

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 ToVector(b2Vec2 v) {
    return {v.x, v.y};
}

// Scale is left at 1 because a Box2D body has only a place and a turn. The owner's scale therefore
// stays in the collider's relative frame and ends up in its pieces.
Matrix2D BodyFrame(const Transform& t) {
    Vector3 p = t.position();
    return Matrix2D::TRS({p.x, p.y}, t.eulerAngles().z, {1, 1});
}

// The tolerance absorbs the rounding of an inverse times a matrix, so a collider riding on its
// body is not rebuilt for noise. A NaN entry compares as different.
bool SameFrame(const Matrix2D& a, const Matrix2D& b) {
    constexpr float eps = 1e-5f;
    return std::fabs(a.a - b.a) < eps && std::fabs(a.b - b.b) < eps && std::fabs(a.c - b.c) < eps &&
           std::fabs(a.d - b.d) < eps && std::fabs(a.tx - b.tx) < eps &&
           std::fabs(a.ty - b.ty) < eps;
}

// The first point replaces the starting box instead of joining it; otherwise a shape from 5 to 6
// would get bounds from 0 to 6. Without points the result is an empty box at the origin.
b2AABB BoundsOf(const std::vector<ShapePiece>& pieces) {
    b2AABB box{{0, 0}, {0, 0}};
    bool first = true;
    for (const ShapePiece& piece : pieces)
        for (Vector2 p : piece.Points) {
            b2Vec2 r(piece.Radius, piece.Radius);
            b2AABB one{ToB2(p) - r, ToB2(p) + r};
            if (first)
                box = one;
            else
                box.Combine(one);
            first = false;
        }
    return box;
}

b2BodyType ToB2(Rigidbody2D::BodyType type) {
    switch (type) {
        case Rigidbody2D::BodyType::Kinematic:
            return b2_kinematicBody;
        case Rigidbody2D::BodyType::Static:
            return b2_staticBody;
        case Rigidbody2D::BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// A root's world pose is its local one; reading that skips a matrix rebuild.
Vector2 PoseOf(const Transform& t, float& angle) {
    if (!t.parent()) {
        // Wrapped as WriteBodyTransforms wraps the angle it stores, since SyncMovedTransforms
        // compares the two exactly.
        angle = Mathf::WrapAngle(t.localEulerAngles().z);
        return t.localPosition();
    }
    angle = t.eulerAngles().z;
    return t.position();
}

// Marks the owner's present pose as known to physics. SyncMovedTransforms moves a body only when
// its transform differs from this record.
void Sync(BodyProxy& body) {
    body.SyncedPosition = PoseOf(body.Owner->transform(), body.SyncedAngle);
}

struct FixtureCollector : b2QueryCallback {
    std::vector<ColliderProxy*>* Out;
    bool ReportFixture(b2Fixture* f) override {
        auto* p = reinterpret_cast<ColliderProxy*>(f->GetUserData().pointer);
        // Outline colliders are left out here because Cast gets them from the outline itself. A
        // collider with several fixtures is reported several times, so Cast removes duplicates.
        if (p && !p->Outline) Out->push_back(p);
        return true;
    }
};

void CallHook(Component& c, const ContactEvent& e, Collider2D& other,
              const Collision2D& collision) {
    using Kind = ContactEvent::Kind;
    if (e.Trigger) {
        if (e.Type == Kind::Enter)
            c.OnTriggerEnter2D(other);
        else if (e.Type == Kind::Exit)
            c.OnTriggerExit2D(other);
        return;
    }
    if (e.Type == Kind::Enter)
        c.OnCollisionEnter2D(collision);
    else if (e.Type == Kind::Stay)
        c.OnCollisionStay2D(collision);
    else
        c.OnCollisionExit2D(collision);
}

// Gives a static collider the bucket body it had before, else the first one with room, else a new
// one. Room is checked before the fixtures are added, so a bucket can end up above its limit.
b2Body* StaticBodyFor(detail::WorldState& state, ColliderProxy& p) {
    auto& buckets = state.Buckets;
    if (p.StaticBucket < 0) {
        for (size_t i = 0; i < buckets.size() && p.StaticBucket < 0; ++i)
            if (buckets[i].Fixtures < detail::WorldState::FixturesPerBucket)
                p.StaticBucket = static_cast<int>(i);
        if (p.StaticBucket < 0) {
            // A default b2BodyDef describes a static body at the origin with no turn, so pieces in
            // world coordinates fit it unchanged.
            b2BodyDef def;
            buckets.push_back({state.World.CreateBody(&def), 0});
            p.StaticBucket = static_cast<int>(buckets.size()) - 1;
        }
    }
    return buckets[p.StaticBucket].Body;
}

// Builds the Box2D shape on the stack and hands it to `add` at once. That is enough because
// CreateFixture makes its own copy of the shape.
template <class F>
void AddPieceFixture(const ShapePiece& piece, F&& add) {
    std::vector<b2Vec2> v;
    for (Vector2 q : piece.Points) v.push_back(ToB2(q));
    switch (piece.Shape) {
        case ShapePiece::Kind::Circle: {
            b2CircleShape circle;
            circle.m_p = v[0];
            circle.m_radius = piece.Radius;
            add(circle);
            break;
        }
        case ShapePiece::Kind::Polygon: {
            b2PolygonShape polygon;
            polygon.Set(v.data(), static_cast<int32>(v.size()));
            add(polygon);
            break;
        }
        case ShapePiece::Kind::Chain: {
            b2ChainShape chain;
            if (piece.Loop) {
                chain.CreateLoop(v.data(), static_cast<int32>(v.size()));
            } else {
                // Ghosts straight on past the ends, so the ends do not snag either.
                b2Vec2 before = v[0] + (v[0] - v[1]),
                       after = v.back() + (v.back() - v[v.size() - 2]);
                // For points (0, 0) and (1, 0) the ghosts are (-1, 0) and (2, 0). Both ends read a
                // neighbouring point, so an open chain needs at least two.
                chain.CreateChain(v.data(), static_cast<int32>(v.size()), before, after);
            }
            add(chain);
            break;
        }
    }
}

}  // namespace

// ---- lifetime ---------------------------------------------------------------

PhysicsWorld2D::PhysicsWorld2D() : _state(std::make_unique<detail::WorldState>()) {
    // Box2D keeps this pointer, so the filter lives in the same state object as the world.
    _state->World.SetContactFilter(&_state->Filter);
    if (Runtime* rt = Runtime::Current()) {
        _state->Filter.Masks = ContentCache::Of(*rt).Project().collisionMasks;
    } else {
        // With no project to read, every layer collides with every other.
        _state->Filter.Masks.fill(0xFFFFFFFFu);
    }
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Components that outlive the world must not point into it.
    for (auto& [id, p] : _state->Colliders)
        if (p->Alive) p->Collider->_proxy = nullptr;
    for (auto& b : _state->Bodies)
        if (!b->Owner->isDestroyed()) b->Owner->_proxy = nullptr;
}

PhysicsWorld2D& PhysicsWorld2D::Current() {
    if (Runtime* rt = Runtime::Current()) return rt->GetOrAddModule<PhysicsWorld2D>();
    Debug::LogError("Physics used with no engine runtime; using a detached world");
    // Static to the thread, so calls made without a runtime share one world and its state lasts
    // between them.
    thread_local PhysicsWorld2D detached;
    return detached;
}

// ---- the step ---------------------------------------------------------------

void PhysicsWorld2D::PhysicsStep(float dt) {
    SyncMovedTransforms();
    BeginBodyMoves(dt);
    Simulate(dt);
    EndBodyMoves();
    // Step has returned, so the world is unlocked. Running this before the write-back means a body
    // whose removal was queued is gone before its owner's transform would be touched.
    ApplyQueuedChanges();
    // Poses are written before any callback runs, so callbacks read the places this step produced.
    WriteBodyTransforms();
    CollectContacts();
    DispatchContacts();
    DispatchOwedExits();
    ReleaseRetired();
}

void PhysicsWorld2D::DeliverOwedCallbacks() {
    // Moved colliders are brought up to date first, so a query made inside a callback finds them
    // where they now stand.
    SyncMovedTransforms();
    DispatchOwedExits();
    ReleaseRetired();
}

void PhysicsWorld2D::EndFrame() {
    // The frame's release may have freed colliders that owed exits were still naming.
    _state->Contacts.DropOwedWithDestroyed();
    // Dropping events may have removed the last ones that held retired proxies back, so the
    // release is tried again.
    ReleaseRetired();
}

void PhysicsWorld2D::SceneUnloading(Scene&) {
    // Everything goes; nobody is left to hear the exits.
    _state->Contacts.Clear();
    // Dispatch loops further up the stack save this number and compare it after each callback; the
    // change makes them stop before they read events of the unloaded scene.
    ++_state->Epoch;
}

void PhysicsWorld2D::SyncMovedTransforms() {
    Runtime* rt = Runtime::Current();
    if (!rt) return;
    std::vector<Ref<Transform>>& changed = _state->Changed;
    rt->TakeChangedTransforms(changed);
    std::unordered_set<Transform*> seen;
    for (const Ref<Transform>& ref : changed) {
        Transform* t = ref.Get();
        // A null reference is a transform destroyed since it changed. Repeats are skipped, and a
        // list of one needs no set.
        if (!t || (changed.size() > 1 && !seen.insert(t).second)) continue;
        // A collider on a body is compared relative to that body's owner, so an owner and its
        // child that moved together cause no rebuild; the loop below moves the body itself.
        for (Collider2D* c : t->gameObject().GetComponents<Collider2D>())
            if (c->_proxy) RefreshIfMoved(*c->_proxy);
    }
    for (auto& body : _state->Bodies) {
        float angle = 0;
        Vector2 p = PoseOf(body->Owner->transform(), angle);
        // Exact comparison works because the record was read from the same transform. Only a pose
        // set from outside physics differs, and physics' own writes do not come back as moves.
        if (p == body->SyncedPosition && angle == body->SyncedAngle) continue;
        // Moved to no finite place, the body stays where physics last had it.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(angle)) continue;
        body->Body->SetTransform(ToB2(p), angle * Deg2Rad);
        // SetTransform does not wake a body, and a sleeping one would hang in the air at its new
        // place.
        body->Body->SetAwake(true);
        Sync(*body);
    }
}

void PhysicsWorld2D::BeginBodyMoves(float dt) {
    for (auto& bp : _state->Bodies) {
        b2Body* b = bp->Body;
        // A static body ignores velocity, and a step of no length cannot carry anything, so in
        // both cases the target is reached by placing the body there.
        bool teleportOnly = b->GetType() == b2_staticBody || dt <= 0;
        if (bp->HasMoveTarget) {
            b2Vec2 delta = bp->MoveTarget - b->GetPosition();
            // Box2D carries a body at most b2_maxTranslation per step, so a
            // longer move takes several steps; jumps (portals) use SetPosition.
            if (teleportOnly) {
                b->SetTransform(bp->MoveTarget, b->GetAngle());
                b->SetAwake(true);
            } else {
                // A move of 0.1 in a step of 0.02 becomes a velocity of 5, which Step turns back
                // into 0.1. Moving by velocity lets the body push and touch things on its way.
                b->SetLinearVelocity((1.0f / dt) * delta);
                bp->MoveVelocitySet = true;
            }
            bp->HasMoveTarget = false;
        }
        if (bp->HasMoveAngle) {
            // The plain difference, not the shorter way round: from 10 to 350 degrees the body
            // turns 340 forward.
            float delta = bp->MoveAngle - b->GetAngle();
            if (teleportOnly) {
                // The position is read again here, so a target placed just above is kept.
                b->SetTransform(b->GetPosition(), bp->MoveAngle);
                b->SetAwake(true);
            } else {
                b->SetAngularVelocity(delta / dt);
                bp->MoveSpinSet = true;
            }
            bp->HasMoveAngle = false;
        }
    }
}

void PhysicsWorld2D::Simulate(float dt) {
    _state->World.Step(dt, VelocityIterations, PositionIterations);
}

// Clears the velocities BeginBodyMoves set, since they were only a means to reach a target; left
// in place, they would carry the body on in the next step.
void PhysicsWorld2D::EndBodyMoves() {
    for (auto& bp : _state->Bodies) {
        if (bp->MoveVelocitySet) bp->Body->SetLinearVelocity({0, 0});
        if (bp->MoveSpinSet) {
            bp->Body->SetAngularVelocity(0);
            // A body turned step after step (a spinning piece) keeps its angle
            // near zero: at thousands of degrees a float step loses so much
            // that after minutes the turn drifts from the one asked for.
            float angle = bp->Body->GetAngle();
            // The remainder lies between -pi and pi and is the same orientation: 190 degrees
            // becomes -170.
            if (std::fabs(angle) > b2_pi)
                bp->Body->SetTransform(bp->Body->GetPosition(), std::remainder(angle, 2 * b2_pi));
        }
        bp->MoveVelocitySet = bp->MoveSpinSet = false;
    }
}

void PhysicsWorld2D::ApplyQueuedChanges() {
    // The list is taken out first, so a change that queues another adds to a fresh list and not to
    // the one being walked. Changes run in the order they were asked for.
    std::vector<std::function<void()>> queued = std::exchange(_state->Queued, {});
    for (auto& change : queued) change();
}

void PhysicsWorld2D::WriteBodyTransforms() {
    for (auto& bp : _state->Bodies) {
        b2Body* b = bp->Body;
        // Static and sleeping bodies are skipped, so their transforms keep what they last held.
        if (b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        Transform& t = bp->Owner->transform();
        b2Vec2 p = b->GetPosition();
        float degrees = b->GetAngle() * Rad2Deg;
        if (!t.parent()) {
            // A root's pose is its local one: no walk up, and the synced pose is what was written.
            Vector3 local = t.localPosition();
            // Written only when it differs, so a body at rest does not mark its transform as
            // changed. The depth z is not physics' to set and is kept.
            if (local.x != p.x || local.y != p.y) t.SetLocalPosition({p.x, p.y, local.z});
            Vector3 euler = t.localEulerAngles();
            float wrapped = Mathf::WrapAngle(degrees);
            // Both sides are wrapped because the transform may hold the same turn as another
            // number, such as 370 for 10.
            if (wrapped != Mathf::WrapAngle(euler.z))
                t.SetLocalEulerAngles({euler.x, euler.y, degrees});
            bp->SyncedPosition = {p.x, p.y};
            // Read back from the transform rather than taken from `degrees`, since storing the
            // angle may round it and the next sync compares exactly.
            bp->SyncedAngle = Mathf::WrapAngle(t.localEulerAngles().z);
            continue;
        }
        Vector3 old = t.position();
        t.SetPosition({p.x, p.y, old.z});
        Vector3 euler = t.eulerAngles();
        if (Mathf::WrapAngle(degrees) != euler.z) t.SetEulerAngles({euler.x, euler.y, degrees});
        // Under a parent, a world pose passes through the parent's matrix and may read back
        // slightly different. The record takes the value as it reads back.
        Sync(*bp);
    }
    // Those writes are the simulation's own; colliders on bodies keep their frame.
    if (Runtime* rt = Runtime::Current()) rt->TakeChangedTransforms(_state->Changed);
}

void PhysicsWorld2D::CollectContacts() {
    // Trigger pairs found on outlines are added between Gather and Finish, so Finish handles them
    // together with Box2D's own contacts.
    _state->Contacts.Gather(_state->World);
    CollectTriggersOnOutlines();
    _state->Contacts.Finish();
}

// A trigger over static solid polygons: Box2D only sees their exposed faces,
// which a trigger stops touching once it is wholly inside, so the polygons are
// tested here instead. Like every trigger pair, it takes a dynamic body.
void PhysicsWorld2D::CollectTriggersOnOutlines() {
    for (auto& bp : _state->Bodies) {
        if (bp->Body->GetType() != b2_dynamicBody) continue;
        for (ColliderProxy* trigger : bp->Colliders) {
            if (!trigger->IsTrigger) continue;
            for (const ShapePiece& piece : detail::WorldPieces(*trigger)) {
                // A chain encloses no solid area, so there is no inside to test.
                if (piece.Shape == ShapePiece::Kind::Chain) continue;
                detail::QueryShape shape;
                for (Vector2 v : piece.Points) shape.Points.push_back(ToB2(v));
                shape.Radius = piece.Radius;
                shape.Centre = shape.Points[0];
                b2AABB box = BoundsOf({piece});
                _state->Outline.Query(box, [&](ColliderProxy* solid) {
                    detail::ProxyHit hit;
                    // Box2D does not ask its filter for pairs found here, so the layers are
                    // checked by hand. The zero translation tests overlap in place. A trigger of
                    // several pieces can add the same pair more than once.
                    if (_state->Filter.Collide(trigger->Layer, solid->Layer) &&
                        detail::TestProxy(*solid, shape, {0, 0}, hit))
                        _state->Contacts.AddTriggerPair(*trigger, *solid);
                });
            }
        }
    }
}

void PhysicsWorld2D::DispatchContacts() {
    uint64_t epoch = _state->Epoch;
    // Events move to a list of their own, so contacts changed by a callback do not disturb this
    // loop.
    _state->Contacts.TakeEvents(_state->Dispatching);
    for (const ContactEvent& e : _state->Dispatching) {
        // An earlier callback in this loop may have removed a collider. Its enter and stay are
        // then dropped, but an exit still goes out.
        if (e.Type != ContactEvent::Kind::Exit && (e.A->Removed || e.B->Removed)) continue;
        if (e.Trigger && e.Type == ContactEvent::Kind::Stay) continue;  // no trigger-stay hook
        // The event's normal points from A to B. A receives it negated and B as it is, so each
        // side sees a normal pointing toward itself.
        Deliver(*e.A, *e.B, e, -1.0f);
        if (epoch != _state->Epoch) return;
        Deliver(*e.B, *e.A, e, 1.0f);
        if (epoch != _state->Epoch) return;
    }
}

void PhysicsWorld2D::DispatchOwedExits() {
    uint64_t epoch = _state->Epoch;
    // A callback that removes colliders owes new exits, which the next round sends. After 16
    // rounds the rest stay owed for a later call, so callbacks that keep removing things cannot
    // hold the step forever.
    for (int round = 0; round < MaxOwedRounds && _state->Contacts.hasOwed(); ++round) {
        _state->Contacts.TakeOwed(_state->DispatchingOwed);
        for (const ContactEvent& e : _state->DispatchingOwed) {
            Deliver(*e.A, *e.B, e, -1.0f);
            if (epoch != _state->Epoch) return;
            Deliver(*e.B, *e.A, e, 1.0f);
            if (epoch != _state->Epoch) return;
        }
    }
}

void PhysicsWorld2D::ReleaseRetired() {
    // Owed events point straight at proxies, so none is freed while any event is still waiting.
    if (!_state->Contacts.hasOwed()) _state->Retired.clear();
}

// To every enabled component on the receiving collider's object and on its
// body's object, with the normal turned toward the receiver.
// Exits go out even when `own` was removed: its object may still be listening.
void PhysicsWorld2D::Deliver(ColliderProxy& own, ColliderProxy& other, const ContactEvent& e,
                             float sign) {
    GameObject* objects[2] = {&own.Collider->gameObject(), nullptr};
    // Skipped when collider and body share an object, which would otherwise hear each event twice.
    // Unregister clears the body link, so a removed collider's exit reaches its own object only.
    if (own.Body && &own.Body->Owner->gameObject() != objects[0])
        objects[1] = &own.Body->Owner->gameObject();
    // A snapshot, since callbacks may add components; deliveries never nest.
    std::vector<Component*>& receivers = _state->Receivers;
    receivers.clear();
    for (GameObject* o : objects)
        if (o)
            for (auto& c : o->components()) receivers.push_back(c.get());
    // `flip` follows the sign, so the single contact points turn the same way as the mean normal.
    Collision2D collision(other.Collider, own.Collider, e.Points.Items.data(), e.Points.Count,
                          sign < 0, e.Normal * sign);
    uint64_t epoch = _state->Epoch;
    for (Component* c : receivers) {
        // An earlier receiver may have destroyed or disabled this one. Liveness is checked first
        // because a destroyed component must not be asked anything.
        if (!GameObject::IsLive(c) || !c->isActiveAndEnabled()) continue;
        CallHook(*c, e, *other.Collider, collision);
        if (epoch != _state->Epoch) return;
    }
}

// ---- bodies -----------------------------------------------------------------

void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
    if (rb._proxy) return;
    // Box2D cannot create bodies while it steps, so the request waits for ApplyQueuedChanges. It
    // is checked again there, since the component may be destroyed or disabled by then.
    if (_state->World.IsLocked()) {
        _state->Queued.push_back([this, ref = Ref<Rigidbody2D>(&rb)] {
            if (ref && ref->isActiveAndEnabled()) AddBody(*ref);
        });
        return;
    }
    const Transform& t = rb.transform();
    Vector3 p = t.position();
    // Scales multiplied through many parents can place an object at infinity, where
    // Box2D's checks stop the process.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(t.eulerAngles().z)) {
        Debug::LogError(
            fmt::format("Rigidbody2D on '{}' is at no finite place; it is left out of physics",
                        rb.gameObject().name()));
        // Without a proxy, FindBody passes this body over, and its colliders go to a parent's body
        // or the static world.
        return;
    }
    b2BodyDef def;
    def.type = ToB2(rb._bodyType);
    def.position = {p.x, p.y};
    def.angle = t.eulerAngles().z * Deg2Rad;
    auto bp = std::make_unique<BodyProxy>();
    def.userData.pointer = reinterpret_cast<uintptr_t>(bp.get());
    bp->Owner = &rb;
    bp->Body = _state->World.CreateBody(&def);
    Sync(*bp);
    rb._proxy = bp.get();
    // Moving the unique_ptr leaves the proxy at the same address, so the pointers in the Box2D
    // body and the component stay valid.
    _state->Bodies.push_back(std::move(bp));
    // Reads the body through `rb._proxy`, so it must follow the assignment above.
    ApplyBodySettings(rb);
    // Colliders on this object and below now move with it.
    for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>())
        if (c->_proxy) Build(*c->_proxy);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
    // Cleared before the colliders are rebuilt: FindBody accepts any body with a proxy and would
    // hang them on this one again.
    BodyProxy* bp = std::exchange(rb._proxy, nullptr);
    if (!bp) return;
    if (_state->World.IsLocked()) {
        // Captures the proxy, not the component, which may be gone when the queue runs. The proxy
        // stays in Bodies until DestroyBody erases it.
        _state->Queued.push_back([this, bp] { DestroyBody(*bp); });
        return;
    }
    DestroyBody(*bp);
}

void PhysicsWorld2D::DestroyBody(BodyProxy& bp) {
    // Its colliders fall back to a parent's body or the static world.
    std::vector<ColliderProxy*> colliders = bp.Colliders;
    // Build erases each collider from the body's own list, which is why a copy is walked.
    for (ColliderProxy* c : colliders) Build(*c);
    // Only after the colliders have left: Box2D frees a body's remaining fixtures with it, and
    // their proxies would keep dangling pointers.
    _state->World.DestroyBody(bp.Body);
    std::erase_if(_state->Bodies, [&](const auto& b) { return b.get() == &bp; });
}

void PhysicsWorld2D::ApplyBodySettings(Rigidbody2D& rb) {
    if (!rb._proxy) return;
    b2Body* b = rb._proxy->Body;
    b->SetType(ToB2(rb._bodyType));
    b->SetGravityScale(rb._gravityScale);
    b->SetFixedRotation(rb._fixedRotation);
    b->SetBullet(rb._isBullet);
    // Negative damping would add speed at every step, so it is raised to zero.
    b->SetLinearDamping(std::max(rb._linearDrag, 0.0f));
    b->SetAngularDamping(std::max(rb._angularDrag, 0.0f));
}

// Walks from the collider's object up to the root and takes the nearest body that physics holds. A
// body with no proxy does not stop the search.
BodyProxy* PhysicsWorld2D::FindBody(const Collider2D& c) const {
    for (GameObject* o = &c.gameObject(); o; o = o->Parent())
        for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>())
            if (rb->_proxy) return rb->_proxy;
    return nullptr;
}

// ---- colliders --------------------------------------------------------------

void PhysicsWorld2D::AddCollider(Collider2D& c) {
    if (c._proxy) return;
    if (_state->World.IsLocked()) {
        _state->Queued.push_back([this, ref = Ref<Collider2D>(&c)] {
            if (ref && ref->isActiveAndEnabled()) AddCollider(*ref);
        });
        return;
    }
    auto proxy = std::make_unique<ColliderProxy>();
    // Ids only grow, so sorting by them gives the order in which colliders were registered.
    proxy->Id = _state->NextId++;
    proxy->Collider = &c;
    proxy->Alive = &c;
    c._proxy = proxy.get();
    // The reference is taken before the pointer is moved into the map, which leaves `proxy` empty.
    ColliderProxy& p = *proxy;
    _state->Colliders.emplace(p.Id, std::move(proxy));
    c.transform().AddWatch();
    Build(p);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& c) {
    ColliderProxy* p = std::exchange(c._proxy, nullptr);
    if (!p) return;
    // Done at once even when the rest is queued, because the component may no longer exist by
    // then. It balances the AddWatch in AddCollider.
    c.transform().RemoveWatch();
    if (_state->World.IsLocked()) {
        _state->Queued.push_back([this, p] { Unregister(*p); });
        return;
    }
    Unregister(*p);
}

void PhysicsWorld2D::RebuildCollider(Collider2D& c) {
    if (c._proxy) Build(*c._proxy);
}

void PhysicsWorld2D::Unregister(ColliderProxy& p) {
    std::vector<ColliderProxy*> near;
    bool crowded = false;
    // Neighbours are looked up while the collider is still in the outline and its bounds are
    // known. They are rebuilt once it is gone, since faces it covered may now be exposed.
    if (p.TreeId >= 0) near = _state->Outline.Near(p.Bounds, crowded);
    DestroyFixtures(p);
    _state->Outline.Remove(p);
    RebuildOutlineNear(near, &p);
    if (p.Body) std::erase(p.Body->Colliders, &p);
    p.Body = nullptr;
    p.Removed = true;
    _state->Contacts.OweExits(p);
    auto it = _state->Colliders.find(p.Id);
    if (it == _state->Colliders.end()) return;
    // Ownership passes to the retired list instead of ending here, because the exits just owed
    // still point to this proxy.
    _state->Retired.push_back(std::move(it->second));
    _state->Colliders.erase(it);
}

void PhysicsWorld2D::RefreshIfMoved(ColliderProxy& p) {
    Matrix2D frame = p.Collider->transform().localToWorldMatrix();
    if (p.Body) frame = BodyFrame(p.Body->Owner->transform()).Inverse() * frame;
    // The second test catches a collider moved under another parent without a change of frame: it
    // may now belong to a different body.
    if (!SameFrame(frame, p.Frame) || FindBody(*p.Collider) != p.Body) Build(p);
}

namespace {
// Sizes in range can still multiply through nested scales past what Box2D's
// masses and inertias hold; such a shape stays out, like one with no area.
bool WithinReach(const std::vector<ShapePiece>& pieces) {
    // A box of size 10000 has corners at 5000; under two nested scales of 20 they land at 5000 *
    // 400 = 2000000, past this limit.
    constexpr float kReach = 1e6f;
    for (const ShapePiece& piece : pieces) {
        // Written as a negated comparison so that NaN fails as well.
        if (!(std::fabs(piece.Radius) <= kReach)) return false;
        for (Vector2 point : piece.Points)
            if (!(std::fabs(point.x) <= kReach && std::fabs(point.y) <= kReach)) return false;
    }
    return true;
}
}  // namespace

// Re-reads everything about the collider and makes its fixtures afresh.
void PhysicsWorld2D::Build(ColliderProxy& p) {
    Collider2D& c = *p.Collider;
    std::vector<ColliderProxy*> near;
    bool crowded = false;
    // Neighbours at the old place are noted before the bounds change; those at the new place are
    // added further down. Both groups may need different faces.
    if (p.TreeId >= 0) near = _state->Outline.Near(p.Bounds, crowded);
    DestroyFixtures(p);
    _state->Outline.Remove(p);

    BodyProxy* body = FindBody(c);
    // Each collider is listed by the body it hangs on and by no other, so a change of body updates
    // both lists.
    if (body != p.Body) {
        if (p.Body) std::erase(p.Body->Colliders, &p);
        if (body) body->Colliders.push_back(&p);
        p.Body = body;
    }
    p.Layer = c.gameObject().layer();
    p.IsTrigger = c._isTrigger;
    p.Frame = c.transform().localToWorldMatrix();
    // Pieces are kept relative to the body, so they stay valid while it moves. For a static
    // collider the frame is the world's.
    if (body) p.Frame = BodyFrame(body->Owner->transform()).Inverse() * p.Frame;
    p.Pieces.clear();
    const char* unfit = nullptr;
    if (!c.AppendPieces(p.Frame, p.Pieces))
        unfit = "has no area";
    else if (!WithinReach(p.Pieces))
        unfit = "is larger than physics can take";
    // An unfit collider keeps its proxy but gets no fixtures, so a later change of size or scale
    // can bring it back. The flag limits the message to one for each proxy.
    if (unfit) {
        p.Pieces.clear();
        if (!p.ReportedEmpty)
            Debug::LogError(
                fmt::format("{} on '{}' {} at its size and scale; it is left out of "
                            "physics",
                            c.ShapeName(), c.gameObject().name(), unfit));
        p.ReportedEmpty = true;
    }
    // Only static, solid colliders made wholly of polygons join the outline. Bodies, triggers,
    // circles and chains get fixtures straight from their pieces.
    p.Outline = !body && !p.IsTrigger && !p.Pieces.empty() &&
                std::all_of(p.Pieces.begin(), p.Pieces.end(), [](const ShapePiece& s) {
                    return s.Shape == ShapePiece::Kind::Polygon;
                });
    p.Bounds = BoundsOf(p.Pieces);
    BuildFixtures(p);
    if (p.Outline) {
        // Near the new place this search can return the collider itself, which BuildFixtures has
        // just inserted; RebuildOutlineNear skips it.
        std::vector<ColliderProxy*> now = _state->Outline.Near(p.Bounds, crowded);
        near.insert(near.end(), now.begin(), now.end());
    }
    RebuildOutlineNear(near, &p);
}

void PhysicsWorld2D::RebuildOutlineNear(std::vector<ColliderProxy*> near,
                                        const ColliderProxy* skip) {
    // Sorting by id brings duplicates together for the erase below and makes the rebuild order
    // independent of where proxies lie in memory.
    std::sort(near.begin(), near.end(), [](auto* a, auto* b) { return a->Id < b->Id; });
    near.erase(std::unique(near.begin(), near.end()), near.end());
    for (ColliderProxy* q : near) {
        if (q == skip || q->Removed || !q->Outline) continue;
        // Only the fixtures are made anew. The neighbour's pieces and bounds have not changed, so
        // the rebuild does not spread further.
        DestroyFixtures(*q);
        BuildFixtures(*q);
    }
}

void PhysicsWorld2D::BuildFixtures(ColliderProxy& p) {
    if (p.Pieces.empty()) return;
    b2Body* body = p.Body ? p.Body->Body : StaticBodyFor(*_state, p);
    // A collider on a body uses no bucket. DestroyFixtures has already taken its old fixtures off
    // the bucket's count, so the index can be dropped.
    if (p.Body) p.StaticBucket = -1;
    b2FixtureDef def;
    def.density = 1.0f;
    def.isSensor = p.IsTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&p);
    MaterialOf(p, def.friction, def.restitution);
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        p.Fixtures.push_back(body->CreateFixture(&def));
    };
    if (p.Outline) {
        // Inserted before its shapes are asked for, so the outline already holds this collider
        // when it works them out.
        _state->Outline.Insert(p);
        detail::StaticOutline::Shapes shapes = _state->Outline.Build(p);
        for (const b2PolygonShape& polygon : shapes.Polygons) add(polygon);
        for (const b2EdgeShape& edge : shapes.Edges) add(edge);
    } else {
        for (const ShapePiece& piece : p.Pieces) AddPieceFixture(piece, add);
    }
    p.FixtureBody = body;
    if (p.StaticBucket >= 0)
        _state->Buckets[p.StaticBucket].Fixtures += static_cast<int>(p.Fixtures.size());
}

void PhysicsWorld2D::DestroyFixtures(ColliderProxy& p) {
    // Uses the Box2D body the fixtures were made on, which for a static collider is a bucket and
    // not `p.Body`.
    for (b2Fixture* f : p.Fixtures) p.FixtureBody->DestroyFixture(f);
    // The bucket index is kept, so a rebuilt static collider returns to the same body. With no
    // fixtures the count does not change, so a second call does nothing.
    if (p.StaticBucket >= 0)
        _state->Buckets[p.StaticBucket].Fixtures -= static_cast<int>(p.Fixtures.size());
    p.Fixtures.clear();
    p.FixtureBody = nullptr;
}

// The collider's own material, else its body's, else the defaults.
void PhysicsWorld2D::MaterialOf(const ColliderProxy& p, float& friction, float& restitution) const {
    const PhysicsMaterial2D* m = p.Collider->_material.Get();
    if (!m && p.Body) m = p.Body->Owner->_material.Get();
    friction = m ? m->friction() : PhysicsMaterial2D::DefaultFriction;
    restitution = m ? m->bounciness() : PhysicsMaterial2D::DefaultBounciness;
}

void PhysicsWorld2D::ApplyMaterial(Collider2D& c) {
    ColliderProxy* p = c._proxy;
    // With no fixtures there is nothing to update; the next build reads the material itself.
    if (!p || !p->FixtureBody) return;
    float friction = 0, restitution = 0;
    MaterialOf(*p, friction, restitution);
    for (b2Fixture* f : p->Fixtures) {
        f->SetFriction(friction);
        f->SetRestitution(restitution);
    }
    // Touching contacts keep the mix they were made with until told.
    for (b2ContactEdge* e = p->FixtureBody->GetContactList(); e; e = e->next) {
        b2Contact* k = e->contact;
        // A bucket body's list holds contacts of many colliders, so only those with this collider
        // on one side are reset.
        if (k->GetFixtureA()->GetUserData().pointer == reinterpret_cast<uintptr_t>(p) ||
            k->GetFixtureB()->GetUserData().pointer == reinterpret_cast<uintptr_t>(p)) {
            k->ResetFriction();
            k->ResetRestitution();
        }
    }
}

void PhysicsWorld2D::ApplyMaterials(Rigidbody2D& rb) {
    if (!rb._proxy) return;
    // Colliders with a material of their own are visited too, but MaterialOf gives them the same
    // values again.
    for (ColliderProxy* p : rb._proxy->Colliders) ApplyMaterial(*p->Collider);
}

// ---- layers, queries, counts -------------------------------------------------

Vector2 PhysicsWorld2D::gravity() const {
    return ToVector(_state->World.GetGravity());
}

void PhysicsWorld2D::SetGravity(Vector2 g) {
    _state->World.SetGravity(ToB2(g));
}

bool PhysicsWorld2D::LayersCollide(int a, int b) const {
    // Layers index the masks and are shifted by, so numbers outside 0 to 31 are answered here
    // without a message.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return _state->Filter.Collide(a, b);
}

void PhysicsWorld2D::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::LogError(fmt::format("Layer pair ({}, {}) is not two of the layers 0 to 31", a, b));
        return;
    }
    // Both directions are set to keep the matrix symmetric: separating layers 3 and 5 clears bit 5
    // of mask 3 and bit 3 of mask 5.
    auto set = [&](int x, int y) {
        if (collide)
            _state->Filter.Masks[x] |= 1u << y;
        else
            _state->Filter.Masks[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    // Every pair needs a moving side, so touching the moving fixtures is enough.
    for (auto& [id, p] : _state->Colliders)
        if (p->Body)
            for (b2Fixture* f : p->Fixtures) f->Refilter();
}

void PhysicsWorld2D::Refilter() {
    for (auto& [id, p] : _state->Colliders) {
        int layer = p->Collider->gameObject().layer();
        // Compares with the layer noted at the last build or refilter, so unchanged colliders cost
        // no work.
        if (layer == p->Layer) continue;
        p->Layer = layer;
        if (p->Outline) {
            Build(*p);  // merges with the tiles of its new layer
        } else {
            for (b2Fixture* f : p->Fixtures) f->Refilter();
        }
    }
}

std::vector<RaycastHit2D> PhysicsWorld2D::Cast(const detail::QueryShape& shape, Vector2 translation,
                                               int layerMask) {
    b2Vec2 move = ToB2(translation);
    b2AABB box{shape.Points[0], shape.Points[0]};
    for (b2Vec2 p : shape.Points) box.Combine({p, p});
    // The extra 0.01 only widens the search for candidates; TestProxy decides what is hit.
    b2Vec2 grow(shape.Radius + 0.01f, shape.Radius + 0.01f);
    box.lowerBound -= grow;
    box.upperBound += grow;
    b2AABB moved{box.lowerBound + move, box.upperBound + move};
    // The box around start and end covers the whole straight sweep: a span of 0 to 1 moved by 5
    // becomes 0 to 6.
    box.Combine(moved);

    std::vector<ColliderProxy*> candidates;
    FixtureCollector collector;
    collector.Out = &candidates;
    _state->World.QueryAABB(&collector, box);
    _state->Outline.Query(box, [&](ColliderProxy* p) { candidates.push_back(p); });
    std::sort(candidates.begin(), candidates.end(), [](auto* a, auto* b) { return a->Id < b->Id; });
    // Leaves one entry for each collider, so each gives at most one hit.
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

    std::vector<detail::ProxyHit> hits;
    for (ColliderProxy* p : candidates) {
        // The cast to unsigned makes the shift fill with zeros, so layer 31 reads its own bit.
        if (p->Removed || !((static_cast<uint32_t>(layerMask) >> p->Layer) & 1u)) continue;
        detail::ProxyHit hit;
        if (detail::TestProxy(*p, shape, move, hit)) hits.push_back(hit);
    }
    // The stable sort keeps the id order from above among hits at equal distance.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.Distance < b.Distance; });
    std::vector<RaycastHit2D> out;
    out.reserve(hits.size());
    for (const auto& h : hits)
        out.push_back({h.Proxy->Collider, ToVector(h.Point), ToVector(h.Normal), h.Distance});
    return out;
}

bool PhysicsWorld2D::OverlapPoint(const Collider2D& c, Vector2 point) const {
    if (!c._proxy) return false;
    // Tests the pieces rather than the fixtures, so static outline colliders answer by their full
    // area and not by their exposed faces. A point on the border counts as inside.
    for (const ShapePiece& piece : detail::WorldPieces(*c._proxy))
        if (piece.Shape != ShapePiece::Kind::Chain &&
            detail::NearestSurface(piece, ToB2(point)).Distance <= 0)
            return true;
    return false;
}

int PhysicsWorld2D::BodyCount() const {
    // Includes the static bucket bodies, so it can exceed the number of rigidbodies.
    return _state->World.GetBodyCount();
}

int PhysicsWorld2D::FixtureCount() const {
    // Counts what Box2D holds; for outline colliders that is the shapes the outline produced, not
    // their pieces.
    int count = 0;
    for (const b2Body* b = _state->World.GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++count;
    return count;
}

}  // namespace engine
