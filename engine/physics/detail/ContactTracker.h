// Turns each step's set of touching collider pairs into enter, stay and exit
// events.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/ContactPoint2D.h"
#include "engine/physics/detail/ColliderProxy.h"

namespace engine::detail {

// The points of one pair, merged over its contacts; more than a pair of shapes
// can sensibly touch at are dropped. Fixed-size so a step allocates nothing.
struct PointSet {
    static constexpr int Capacity = 8;
    std::array<ContactPoint2D, Capacity> Items{};
    int Count = 0;
    void Add(const ContactPoint2D& p) {
        if (Count < Capacity) Items[Count++] = p;
    }
};

struct ContactEvent {
    enum class Kind { Enter, Stay, Exit };

    Kind Type = Kind::Enter;
    bool Trigger = false;
    ColliderProxy* A = nullptr;  // the lower id
    ColliderProxy* B = nullptr;
    PointSet Points;  // normals from A toward B
    Vector2 Normal;   // from A toward B
};

// Each step's set is compared with the previous one: raw Box2D begin/end
// callbacks churn as a body crosses the edges of a chain; the pair set does
// not. Removed colliders owe exits for the pairs they were in.
class ContactTracker {
public:
    // After a step: the touching contacts, any pairs found outside Box2D, then
    // the comparison that queues the events.
    void Gather(b2World& world);
    void AddTriggerPair(ColliderProxy& a, ColliderProxy& b);
    void Finish();
    // Hands over the queued events; `into` lends its storage back for the next step.
    void TakeEvents(std::vector<ContactEvent>& into) {
        into.clear();
        std::swap(into, _events);
    }

    void OweExits(const ColliderProxy& removed);
    bool hasOwed() const { return !_owed.empty(); }
    void TakeOwed(std::vector<ContactEvent>& into) {
        into.clear();
        std::swap(into, _owed);
    }
    // Drops owed exits whose colliders may be freed by now.
    void DropOwedWithDestroyed();

    bool IsTouching(const ColliderProxy& a, const ColliderProxy& b) const;
    void Clear();

private:
    struct Pair {
        uint32_t IdA = 0;
        uint32_t IdB = 0;
        ColliderProxy* A = nullptr;
        ColliderProxy* B = nullptr;
        bool Trigger = false;
        Vector2 Normal;
        PointSet Points;
        bool operator<(const Pair& o) const { return IdA != o.IdA ? IdA < o.IdA : IdB < o.IdB; }
        bool SameKey(const Pair& o) const { return IdA == o.IdA && IdB == o.IdB; }
    };

    void MergeSameKeys();
    void CompareWithPrevious();

    std::vector<Pair> _touching;  // as of the last step, sorted
    std::vector<Pair> _current;
    std::vector<ContactEvent> _events;
    std::vector<ContactEvent> _owed;
};

}  // namespace engine::detail
