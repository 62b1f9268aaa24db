// Weak reference to an engine object: reads as empty from the moment its
// target is destroyed, so components never hold a dangling pointer.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    using element_type = T;
    Ref() = default;
    Ref(std::nullptr_t) {}             // NOLINT: lets a field be reset with = nullptr
    Ref(T* target) { Reset(target); }  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {  // NOLINT
        Reset(other.Get());
    }

    T* Get() const { return (_life && _life->alive) ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

    void Reset(T* target = nullptr) {
        _target = target;
        _life = target ? static_cast<const Object*>(target)->lifeToken() : nullptr;
    }

private:
    T* _target = nullptr;
    std::shared_ptr<detail::LifeToken> _life;
};

}  // namespace engine
