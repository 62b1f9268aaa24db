/*
 * Sets up a small physics world for tests: a temporary project with named layers and an empty
 * scene, which Box and Circle fill with objects. Steps then advances that world in equal frames.
 */
#include "support/PhysicsScene.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

namespace testing_support {

namespace {
const char* kProject = R"({"layers": {"8": "Ground", "9": "Player", "10": "Enemy", "11": "Pickup"},
  "ignoreCollisions": [["Player", "Enemy"]]})";

void AddBody(engine::GameObject& o, PhysicsScene::Body body) {
    using BodyType = engine::Rigidbody2D::BodyType;
    // An object made with None has a collider but no Rigidbody2D, so it must not be passed to
    // BodyOf or MakeMover.
    if (body == PhysicsScene::Body::None) return;
    auto* rb = o.AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(body == PhysicsScene::Body::Dynamic     ? BodyType::Dynamic
                    : body == PhysicsScene::Body::Kinematic ? BodyType::Kinematic
                                                            : BodyType::Static);
}
}  // namespace

PhysicsScene::PhysicsScene() : _content("physics") {
    _content.Write("project.json", kProject);
    // Created after project.json is written, so the layers and the ignored Player and Enemy pair
    // are there to be read.
    _runtime =
        std::make_unique<engine::Runtime>(engine::RuntimeOptions{.contentRoot = _content.Root()});
    _runtime->CreateEmptyScene("Physics");
}

PhysicsScene::~PhysicsScene() = default;

engine::GameObject* PhysicsScene::Box(const std::string& name, engine::Vector2 position,
                                      engine::Vector2 size, Body body, float angle) {
    engine::GameObject* o = _runtime->CreateGameObject(name);
    // Position and angle are set before the body and collider are added, so neither exists at the
    // default placement.
    o->transform().SetPosition(position);
    o->transform().SetEulerAngles({0, 0, angle});
    AddBody(*o, body);
    o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return o;
}

engine::GameObject* PhysicsScene::Circle(const std::string& name, engine::Vector2 position,
                                         float radius, Body body) {
    engine::GameObject* o = _runtime->CreateGameObject(name);
    o->transform().SetPosition(position);
    AddBody(*o, body);
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
    return o;
}

void PhysicsScene::MakeMover(engine::GameObject& object) {
    engine::Rigidbody2D& rb = BodyOf(object);
    rb.SetGravityScale(0);
    rb.SetFixedRotation(true);
}

// Dereferences without a check: the object must have been made with a body.
engine::Rigidbody2D& PhysicsScene::BodyOf(engine::GameObject& object) {
    return *object.GetComponent<engine::Rigidbody2D>();
}

void PhysicsScene::Steps(int count) {
    // Each frame lasts 0.02 seconds, so 50 steps make one second.
    for (int i = 0; i < count; ++i) _runtime->Frame(0.02f);
}

}  // namespace testing_support
