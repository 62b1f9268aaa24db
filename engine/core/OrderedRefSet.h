// The objects a module serves (renderers, particle systems), each once, in the
// order they joined, numbered in that order. Joining, leaving and asking
// cost the same however many there are: a scene of a hundred thousand
// sprites must load and unload in time proportional to its size.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class OrderedRefSet {
public:
    struct Entry {
        Ref<T> target;  // empty once it left or was destroyed
        long order = 0;
    };

    // False when `target` is in already.
    bool Add(T* target) {
        if (Contains(target)) return false;
        _slots[target] = _entries.size();
        _entries.push_back({Ref<T>(target), _nextOrder++});
        return true;
    }
    void Remove(const T* target) {
        auto it = _slots.find(target);
        if (it == _slots.end()) return;
        if (_entries[it->second].target == target) {
            _entries[it->second].target = nullptr;
            ++_gaps;
        }
        _slots.erase(it);
        // Gaps are closed in one pass once they are half the list, so leaving stays cheap.
        if (2 * _gaps > _entries.size()) Prune();
    }
    bool Contains(const T* target) const {
        auto it = _slots.find(target);
        return it != _slots.end() && _entries[it->second].target == target;
    }
    // In joining order; an entry whose target is gone reads empty until the next Prune.
    const std::vector<Entry>& entries() const { return _entries; }
    // Drops the entries of targets that left or were destroyed.
    void Prune() {
        size_t kept = 0;
        for (const Entry& e : _entries) kept += e.target ? 1 : 0;
        _gaps = 0;
        if (kept == _entries.size()) return;
        std::erase_if(_entries, [](const Entry& e) { return !e.target; });
        _slots.clear();
        for (size_t i = 0; i < _entries.size(); ++i) _slots[_entries[i].target.Get()] = i;
    }

private:
    std::vector<Entry> _entries;
    // Where each target stands in _entries; a destroyed target's address may come
    // back for a new object, so a slot counts only while its entry still holds it.
    std::unordered_map<const T*, size_t> _slots;
    size_t _gaps = 0;
    long _nextOrder = 0;
};

}  // namespace engine
