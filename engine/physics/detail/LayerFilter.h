// Pair filtering by the layer collision matrix; the layer of each side comes
// from the collider record its fixture points at.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>

#include "engine/physics/detail/ColliderProxy.h"

namespace engine::detail {

class LayerFilter : public b2ContactFilter {
public:
    std::array<uint32_t, 32> Masks{};

    bool Collide(int a, int b) const { return (Masks[a & 31] >> (b & 31)) & 1u; }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        auto* pa = reinterpret_cast<const ColliderProxy*>(a->GetUserData().pointer);
        auto* pb = reinterpret_cast<const ColliderProxy*>(b->GetUserData().pointer);
        if (!pa || !pb) return true;
        // Outline faces have no inside, so triggers test those polygons directly.
        if ((a->IsSensor() && pb->Outline) || (b->IsSensor() && pa->Outline)) return false;
        return Collide(pa->Layer, pb->Layer);
    }
};

}  // namespace engine::detail
