// The 2D physics queries and settings, on the current runtime's world.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

// Queries see the drawn shapes (without the contact skin bodies rest on),
// include triggers, and list hits by distance, then by collider creation order.
class Physics2D {
public:
    static int NameToLayer(std::string_view layerName) { return LayerMask::NameToLayer(layerName); }
    static std::string LayerToName(int layer) { return LayerMask::LayerToName(layer); }

    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
    // Layer pairs start from the project's matrix; changes refilter at once.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Call after changing the layer of objects that carry colliders.
    static void Refilter();

    // One hit per collider the shape overlaps at `center`, or touches while
    // sweeping `distance` along `direction` (a zero direction or distance
    // tests the start only). `angle` turns the box, in degrees.
    static std::vector<RaycastHit2D> CircleCastAll(Vector2 center, float radius, Vector2 direction,
                                                   float distance, int layerMask = LayerMask::All);
    static std::vector<RaycastHit2D> BoxCastAll(Vector2 center, Vector2 size, float angle,
                                                Vector2 direction, float distance,
                                                int layerMask = LayerMask::All);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     int layerMask = LayerMask::All);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                  int layerMask = LayerMask::All);
};

}  // namespace engine
