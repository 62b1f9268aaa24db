// The world's record of one enabled collider, which fixtures, events and
// queries point at.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/detail/ShapePiece.h"

namespace engine {
class Collider2D;
}

namespace engine::detail {

struct BodyProxy;

// Never the component itself, so all of them stay safe after the component is
// destroyed: the record outlives it until the exits it owes are delivered.
struct ColliderProxy {
    uint32_t Id = 0;  // creation order: the tie-break of every ordering
    Collider2D* Collider = nullptr;
    Ref<Collider2D> Alive;      // empties when the component is destroyed
    BodyProxy* Body = nullptr;  // null for static geometry
    int Layer = 0;
    bool IsTrigger = false;
    // Static solid polygons become merged outline faces rather than polygons.
    bool Outline = false;
    bool Removed = false;
    bool ReportedEmpty = false;

    std::vector<ShapePiece> Pieces;  // in the body's frame; the world's for static ones
    Matrix2D Frame;                  // collider-local to that frame, at the last build
    b2AABB Bounds{};                 // of the pieces, in that frame
    std::vector<b2Fixture*> Fixtures;
    b2Body* FixtureBody = nullptr;
    int StaticBucket = -1;
    int32_t TreeId = -1;  // outline index entry
};

}  // namespace engine::detail
