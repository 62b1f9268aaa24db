// Static solid polygons joined into one outline, so shapes slide over the seams
// between adjacent tiles.
#pragma once

#include <box2d/box2d.h>

#include <type_traits>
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
//
// Cutting a face costs as many neighbours as reach it, and each one added makes
// every neighbour cut its faces again: blocks piled on one another cost the
// cube of their count. So a place where more than kCrowd indexed proxies reach
// (the shipped levels have at most 6) is crowded: a proxy there stays plain
// polygons, and one arriving or leaving there leaves its neighbours as they are.
class StaticOutline {
public:
    static constexpr size_t kCrowd = 32;

    void Insert(ColliderProxy& proxy);
    void Remove(ColliderProxy& proxy);
    // Indexed proxies whose bounds reach into `bounds` grown by the seam reach,
    // by id; none, with `crowded` set, when more than kCrowd do.
    std::vector<ColliderProxy*> Near(const b2AABB& bounds, bool& crowded) const;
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

// `visit` may return false to end the query early.
template <class F>
void StaticOutline::Query(const b2AABB& bounds, F&& visit) const {
    struct Visitor {
        const b2DynamicTree* Tree;
        F* Fn;
        bool QueryCallback(int32 id) {
            auto* proxy = static_cast<ColliderProxy*>(Tree->GetUserData(id));
            if constexpr (std::is_same_v<decltype((*Fn)(proxy)), bool>)
                return (*Fn)(proxy);
            else
                (*Fn)(proxy);
            return true;
        }
    } visitor{&_tree, &visit};
    _tree.Query(&visitor, bounds);
}

}  // namespace engine::detail
