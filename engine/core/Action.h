// Ordered callback list. Each subscriber is tied to the object that added it
// and is skipped (and dropped) once that object is gone. Invocation runs over a
// snapshot, so a callback may append, clear or reassign the list, or start
// work that invokes it again.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Action {
public:
    using Callback = std::function<void(Args...)>;

    // A subscriber that lives as long as `owner`.
    void Add(const Object* owner, Callback fn) {
        Entry e{owner ? owner->lifeToken() : nullptr, owner != nullptr, std::move(fn)};
        Mutable().push_back(std::move(e));
    }
    template <class C>
    void Add(C* owner, void (C::*method)(Args...)) {
        Add(owner, [owner, method](Args... args) { (owner->*method)(args...); });
    }
    // A subscriber with no owner; it stays until the list is cleared.
    void Add(Callback fn) { Add(nullptr, std::move(fn)); }

    void Clear() { _entries.reset(); }
    bool empty() const { return !_entries || _entries->empty(); }
    int count() const { return _entries ? static_cast<int>(_entries->size()) : 0; }

    void Invoke(Args... args) {
        std::shared_ptr<const std::vector<Entry>> snapshot = _entries;
        if (!snapshot) return;
        bool sawDead = false;
        for (const Entry& e : *snapshot) {
            if (e.hasOwner && !(e.owner && e.owner->alive)) {
                sawDead = true;
                continue;
            }
            e.fn(args...);
        }
        if (sawDead) PruneDead();
    }

private:
    struct Entry {
        std::shared_ptr<detail::LifeToken> owner;
        bool hasOwner = false;
        Callback fn;
    };

    std::vector<Entry>& Mutable() {
        if (!_entries) {
            _entries = std::make_shared<std::vector<Entry>>();
        } else if (_entries.use_count() > 1) {
            _entries = std::make_shared<std::vector<Entry>>(*_entries);
        }
        return *_entries;
    }

    void PruneDead() {
        if (!_entries) return;
        auto& list = Mutable();
        std::erase_if(list,
                      [](const Entry& e) { return e.hasOwner && !(e.owner && e.owner->alive); });
    }

    std::shared_ptr<std::vector<Entry>> _entries;
};

}  // namespace engine
