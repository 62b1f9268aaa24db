// The per-scene singleton convention: the unique instance is set on creation
// and checked on first activation; a stale pointer is never left behind.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Quillon::Dunmere {

// The slot of T's unique instance in the current runtime: each run of the game has its own,
// so two games in one process (or on two threads) never see each other's.
template <class T>
T*& UniqueInstanceOf() {
    return engine::RunLocal<T*, T>();
}

// Logs "Unique Instance Error" when `self` is not the unique one; it stays.
template <class T>
bool CheckUniqueInstance(T* unique, const T* self) {
    if (unique == self) return true;
    engine::Debug::LogError("Unique Instance Error");
    return false;
}

// A destroyed instance stops being the unique one, so the next scene's
// readers never see a dangling pointer.
template <class T>
void ReleaseUniqueInstance(T*& unique, const T* self) {
    if (unique == self) unique = nullptr;
}

}  // namespace Quillon::Dunmere
