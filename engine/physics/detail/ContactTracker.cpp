/*
 * Reduces the contacts of each Box2D step to one list of collider pairs sorted by id, and compares
 * it with the list of the step before to queue events. Gather starts the new list, AddTriggerPair
 * may append to it, and Finish merges and compares, so they must run in that order. The new list
 * then becomes the one that the next step is compared with and that IsTouching searches. Exits
 * owed for removed colliders go to a queue of their own.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

namespace engine::detail {

namespace {
ColliderProxy* ProxyOf(b2Fixture* f) {
    return reinterpret_cast<ColliderProxy*>(f->GetUserData().pointer);
}

Vector2 ToVector(b2Vec2 v) {
    return {v.x, v.y};
}
}  // namespace

void ContactTracker::Finish() {
    MergeSameKeys();
    CompareWithPrevious();
}

// Putting the lower id first gives a pair the same key whichever way round it is passed: ids 7 and
// 3 are stored as 3 and 7.
void ContactTracker::AddTriggerPair(ColliderProxy& a, ColliderProxy& b) {
    Pair p;
    p.Trigger = true;
    p.A = a.Id < b.Id ? &a : &b;
    p.B = a.Id < b.Id ? &b : &a;
    p.IdA = p.A->Id;
    p.IdB = p.B->Id;
    _current.push_back(std::move(p));
}

void ContactTracker::Gather(b2World& world) {
    _current.clear();
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        // Overlapping boxes make contacts too; only touching ones count.
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        ColliderProxy* a = ProxyOf(c->GetFixtureA());
        ColliderProxy* b = ProxyOf(c->GetFixtureB());
        if (!a || !b || a == b) continue;
        Pair p;
        p.Trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        float sign = 1.0f;
        // Box2D's normal points from fixture A to fixture B, so swapping the records must also
        // flip it.
        if (a->Id > b->Id) {
            std::swap(a, b);
            sign = -1.0f;
        }
        p.IdA = a->Id;
        p.IdB = b->Id;
        p.A = a;
        p.B = b;
        if (!p.Trigger) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            Vector2 n = ToVector(wm.normal) * sign;
            p.Normal = n;
            for (int i = 0; i < c->GetManifold()->pointCount; ++i)
                p.Points.Add({ToVector(wm.points[i]), n, wm.separations[i]});
        }
        _current.push_back(std::move(p));
    }
}

// A chain or a split polygon touches through several contacts; they are one pair.
void ContactTracker::MergeSameKeys() {
    // Usually in order already (a body touching one thing); a stable sort would
    // allocate its buffer every step for nothing.
    if (!std::is_sorted(_current.begin(), _current.end()))
        std::stable_sort(_current.begin(), _current.end());
    // Compacts in place: the list is sorted, so equal keys are neighbours, and `out` never passes
    // `i`. Keys (1,2), (1,2), (1,5) become two entries, the second folded into the first and the
    // third moved to slot 1.
    size_t out = 0;
    for (size_t i = 0; i < _current.size(); ++i) {
        if (out > 0 && _current[out - 1].SameKey(_current[i])) {
            Pair& into = _current[out - 1];
            into.Normal += _current[i].Normal;
            const PointSet& more = _current[i].Points;
            for (int k = 0; k < more.Count; ++k) into.Points.Add(more.Items[k]);
        } else {
            if (out != i) _current[out] = std::move(_current[i]);
            ++out;
        }
    }
    _current.resize(out);
    for (Pair& p : _current)
        if (!p.Trigger) p.Normal = p.Normal.Normalized();
}

void ContactTracker::CompareWithPrevious() {
    auto emit = [this](ContactEvent::Kind kind, const Pair& p) {
        _events.push_back({kind, p.Trigger, p.A, p.B,
                           kind == ContactEvent::Kind::Exit ? PointSet{} : p.Points, p.Normal});
    };
    // Walks two sorted lists without duplicates side by side. Going from (1,2), (3,4) to (3,4),
    // (5,6) emits Exit for (1,2), Stay for (3,4) and Enter for (5,6).
    size_t i = 0, j = 0;
    while (i < _touching.size() || j < _current.size()) {
        if (j == _current.size() || (i < _touching.size() && _touching[i] < _current[j])) {
            emit(ContactEvent::Kind::Exit, _touching[i++]);
        } else if (i == _touching.size() || _current[j] < _touching[i]) {
            emit(ContactEvent::Kind::Enter, _current[j++]);
        } else {
            // A trigger flag that flips mid-contact ends one kind and starts the other.
            if (_touching[i].Trigger != _current[j].Trigger) {
                emit(ContactEvent::Kind::Exit, _touching[i]);
                emit(ContactEvent::Kind::Enter, _current[j]);
            } else {
                emit(ContactEvent::Kind::Stay, _current[j]);
            }
            ++i;
            ++j;
        }
    }
    std::swap(_touching, _current);
}

void ContactTracker::OweExits(const ColliderProxy& removed) {
    auto involved = [&](const Pair& p) { return p.A == &removed || p.B == &removed; };
    for (const Pair& p : _touching)
        if (involved(p))
            _owed.push_back({ContactEvent::Kind::Exit, p.Trigger, p.A, p.B, {}, p.Normal});
    // Taken out here, or the next comparison would report the same exits again; erasing keeps the
    // rest sorted.
    std::erase_if(_touching, involved);
}

void ContactTracker::DropOwedWithDestroyed() {
    std::erase_if(_owed, [](const ContactEvent& e) { return !e.A->Alive || !e.B->Alive; });
}

bool ContactTracker::IsTouching(const ColliderProxy& a, const ColliderProxy& b) const {
    // Only the ids take part in the ordering, so a key without records or points is enough for the
    // search.
    Pair key;
    key.IdA = std::min(a.Id, b.Id);
    key.IdB = std::max(a.Id, b.Id);
    return std::binary_search(_touching.begin(), _touching.end(), key);
}

// Queues no exits, so pairs still touching at the next step come out as Enter.
void ContactTracker::Clear() {
    _touching.clear();
    _current.clear();
    _events.clear();
    _owed.clear();
}

}  // namespace engine::detail
