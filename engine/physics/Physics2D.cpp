/*
 * Checks the arguments of the static physics calls and passes them to the current world. Both
 * casts reduce their input to a query shape, made of points plus a radius, and one translation
 * vector, which the world then sweeps. The overlap queries are casts with no movement that keep
 * just the colliders, so they share the casts' checks, filtering and order. Bad input is logged
 * and gives an empty result.
 */
#include "engine/physics/Physics2D.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/detail/ShapeQuery.h"

namespace engine {

namespace {

// NaN and infinity are stopped here, before they can reach the sweep and its sorting by distance.
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The sweep, or none when either the direction or the distance is zero.
bool Translation(const char* query, Vector2 direction, float distance, Vector2& out) {
    // A false return means bad input and ends the query, while a zero sweep is valid and returns
    // true.
    if (!Finite(direction) || !std::isfinite(distance)) {
        Debug::LogError(fmt::format("Physics2D.{}: direction and distance must be finite", query));
        return false;
    }
    // The direction's length does not matter: (3, 4) with a distance of 10 gives a sweep of (6,
    // 8). A negative distance counts as zero.
    out = distance > 0 ? direction.Normalized() * distance : Vector2{};
    return true;
}

std::vector<Collider2D*> CollidersOf(const std::vector<RaycastHit2D>& hits) {
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (const RaycastHit2D& h : hits) out.push_back(h.Collider);
    return out;
}

}  // namespace

Vector2 Physics2D::gravity() {
    return PhysicsWorld2D::Current().gravity();
}

void Physics2D::SetGravity(Vector2 gravity) {
    PhysicsWorld2D::Current().SetGravity(gravity);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The world stores which layers collide, the opposite of this flag, hence the negation here
    // and in the getter.
    PhysicsWorld2D::Current().SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !PhysicsWorld2D::Current().LayersCollide(layerA, layerB);
}

void Physics2D::Refilter() {
    PhysicsWorld2D::Current().Refilter();
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 center, float radius, Vector2 direction,
                                                   float distance, int layerMask) {
    Vector2 move;
    // The negated test also refuses a NaN radius. Zero is allowed and casts a single point.
    if (!Finite(center) || !(radius >= 0)) {
        Debug::LogError(fmt::format("Physics2D.CircleCastAll: bad circle at ({}, {}) radius {}",
                                    center.x, center.y, radius));
        return {};
    }
    if (!Translation("CircleCastAll", direction, distance, move)) return {};
    // A circle is one point with a radius; the box below is four points with none set.
    detail::QueryShape shape{{{center.x, center.y}}, radius, {center.x, center.y}};
    return PhysicsWorld2D::Current().Cast(shape, move, layerMask);
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vector2 center, Vector2 size, float angle,
                                                Vector2 direction, float distance, int layerMask) {
    Vector2 move;
    // Both sides must be above zero, so unlike the circle a box cannot shrink to a point.
    if (!Finite(center) || !(size.x > 0 && size.y > 0) || !std::isfinite(angle)) {
        Debug::LogError(fmt::format("Physics2D.BoxCastAll: bad box at ({}, {}) size ({}, {})",
                                    center.x, center.y, size.x, size.y));
        return {};
    }
    if (!Translation("BoxCastAll", direction, distance, move)) return {};
    detail::QueryShape shape;
    shape.Centre = {center.x, center.y};
    Vector2 h = size * 0.5f;
    for (Vector2 corner :
         {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}}) {
        // Each corner is turned about the box's own centre before it is moved into place.
        Vector2 p = center + Vector2::Rotate(corner, angle);
        shape.Points.push_back({p.x, p.y});
    }
    return PhysicsWorld2D::Current().Cast(shape, move, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    // The cast has already made hits one per collider, so the list needs no further removal of
    // duplicates.
    return CollidersOf(CircleCastAll(center, radius, {}, 0, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                  int layerMask) {
    return CollidersOf(BoxCastAll(center, size, angle, {}, 0, layerMask));
}

}  // namespace engine
