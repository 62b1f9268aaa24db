// Friction and bounciness shared by the colliders and bodies that use it, as
// an authored data asset (assets/.../Ice.json) or made in code.
#pragma once

#include "engine/data/DataAsset.h"
#include "engine/data/Reflect.h"

namespace engine {

class PhysicsMaterial2D : public DataAsset {
public:
    PhysicsMaterial2D() = default;
    PhysicsMaterial2D(float friction, float bounciness)
        : _friction(friction), _bounciness(bounciness) {}

    float friction() const { return _friction; }
    float bounciness() const { return _bounciness; }

    // What a shape with no material of its own and none on its body uses.
    static constexpr float DefaultFriction = 0.4f;
    static constexpr float DefaultBounciness = 0.0f;

    static void Reflect(TypeBuilder<PhysicsMaterial2D>& t);

private:
    float _friction = DefaultFriction;
    float _bounciness = DefaultBounciness;
};

}  // namespace engine
