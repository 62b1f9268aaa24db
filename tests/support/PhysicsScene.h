// A small 2D physics world built in code: a runtime over a temp content
// folder that names a few layers, and helpers that make bodies and shapes.
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestContent.h"

namespace testing_support {

class PhysicsScene {
public:
    enum class Body { None, Dynamic, Kinematic, Static };

    // Layers: 8 Ground, 9 Player, 10 Enemy, 11 Pickup; Player and Enemy ignore each other.
    PhysicsScene();
    ~PhysicsScene();

    engine::Runtime& Rt() { return *_runtime; }
    engine::PhysicsWorld2D& World() { return engine::PhysicsWorld2D::Current(); }

    engine::GameObject* Box(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                            Body body = Body::None, float angle = 0);
    engine::GameObject* Circle(const std::string& name, engine::Vector2 position, float radius,
                               Body body = Body::Dynamic);
    // A dynamic body that only moves as told: no gravity, no spin, no sleep.
    static void MakeMover(engine::GameObject& object);
    static engine::Rigidbody2D& BodyOf(engine::GameObject& object);
    // One frame of exactly one physics step.
    void Steps(int count);

private:
    TempContent _content;
    std::unique_ptr<engine::Runtime> _runtime;
};

}  // namespace testing_support
