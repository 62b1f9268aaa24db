// Everything the physics world holds, kept out of the public header so that
// game code never sees Box2D.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/physics/detail/BodyProxy.h"
#include "engine/physics/detail/ColliderProxy.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/LayerFilter.h"
#include "engine/physics/detail/StaticOutline.h"

namespace engine {
class Component;
}

namespace engine::detail {

// Static colliders hang on a few shared static bodies: one body per collider
// costs a hundred times more per step, and one body for everything makes
// rebuilding an early fixture walk the whole fixture list.
struct StaticBucket {
    b2Body* Body = nullptr;
    int Fixtures = 0;
};

struct WorldState {
    static constexpr int FixturesPerBucket = 1024;

    b2World World{b2Vec2(0.0f, -9.81f)};
    LayerFilter Filter;
    ContactTracker Contacts;
    StaticOutline Outline;
    std::vector<StaticBucket> Buckets;
    std::vector<std::unique_ptr<BodyProxy>> Bodies;  // in creation order
    std::map<uint32_t, std::unique_ptr<ColliderProxy>> Colliders;
    std::vector<std::unique_ptr<ColliderProxy>>
        Retired;                                // removed, maybe still named by owed exits
    std::vector<std::function<void()>> Queued;  // changes asked for while the world was locked
    // Storage lent to each dispatch, so a step allocates nothing for events.
    std::vector<ContactEvent> Dispatching;
    std::vector<ContactEvent> DispatchingOwed;
    std::vector<Component*> Receivers;
    std::vector<Ref<Transform>> Changed;
    uint32_t NextId = 1;
    uint64_t Epoch = 0;  // bumped when a scene unloads, so a dispatch in flight stops
};

}  // namespace engine::detail
