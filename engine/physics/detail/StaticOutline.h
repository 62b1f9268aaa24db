// Static solid polygons joined into one outline, so shapes slide over the seams
// between adjacent tiles.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/detail/ColliderProxy.h"

namespace engine::detail {

// Level geometry is built from adjacent boxes, and a shape sliding over the
// seam between two of them catches on the corner of the next one (the
// internal-edge problem): over plain polygons a circle slowed and hopped up
// to 22 mm at every seam. So each static polygon face is cut where a neighbour's
// face lies against it, and only the exposed parts become one-sided edges whose
// ghost vertices continue straight on where the neighbour's surface does.
// Box2D's chain smoothing then sees one flat floor, the same as a single box or
// a chain. A polygon touching nothing stays a polygon. The index also serves
// queries, which must find polygons buried in a block of tiles that have no
// faces left.
class StaticOutline {
public:
    void Insert(ColliderProxy& proxy);
    void Remove(ColliderProxy& proxy);
    // Indexed proxies whose bounds reach into `bounds` grown by the seam reach, by id.
    std::vector<ColliderProxy*> Near(const b2AABB& bounds) const;
    template <class F>
    void Query(const b2AABB& bounds, F&& visit) const;
    // The fixtures of `proxy`: a piece touching no other piece stays a plain
    // polygon (cheaper, and solid inside); the rest give their exposed faces.
    struct Shapes {
        std::vector<b2PolygonShape> Polygons;
        std::vector<b2EdgeShape> Edges;
    };
    Shapes Build(const ColliderProxy& proxy) const;

private:
    b2DynamicTree _tree;
};

template <class F>
void StaticOutline::Query(const b2AABB& bounds, F&& visit) const {
    struct Visitor {
        const b2DynamicTree* Tree;
        F* Fn;
        bool QueryCallback(int32 id) {
            (*Fn)(static_cast<ColliderProxy*>(Tree->GetUserData(id)));
            return true;
        }
    } visitor{&_tree, &visit};
    _tree.Query(&visitor, bounds);
}

}  // namespace engine::detail
