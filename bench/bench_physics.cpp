// What one physics step costs through the engine against raw Box2D, and what
// a small circle query costs as the level grows. The world: N static 1 x 1
// boxes on a 2 m grid and one dynamic circle pushed along their top row. The
// machine is shared, so compare with --benchmark_repetitions and
// --benchmark_enable_random_interleaving.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr float Step = 0.02f;
constexpr float Radius = 0.6f;

int Columns(int n) {
    return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
}

// Grid cell `i` of the box layout: rows go down from y = 0, so row 0 is the top.
b2Vec2 BoxCentre(int i, int columns) {
    return {2.0f * (i % columns), -2.0f * (i / columns) - 0.5f};
}

// Where the circle is pushed next: back and forth along the top row, pressed down a little.
b2Vec2 NextTarget(b2Vec2 p, int columns, float& direction) {
    float right = 2.0f * (columns - 1);
    if (p.x > right) direction = -1;
    if (p.x < 0) direction = 1;
    return {p.x + 0.1f * direction, Radius - 0.02f};
}

void BM_RawBox2DStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0)), columns = Columns(n);
    b2World world({0, -9.81f});
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2FixtureDef def;
    def.friction = engine::PhysicsMaterial2D::DefaultFriction;  // as the engine's shapes
    for (int i = 0; i < n; ++i) {
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f, BoxCentre(i, columns), 0);
        def.shape = &box;
        ground->CreateFixture(&def);
    }
    b2BodyDef ballDef;
    ballDef.type = b2_dynamicBody;
    ballDef.position = {0, Radius};
    ballDef.gravityScale = 0;
    ballDef.fixedRotation = true;
    b2Body* ball = world.CreateBody(&ballDef);
    b2CircleShape circle;
    circle.m_radius = Radius;
    def.shape = &circle;
    def.density = 1;
    ball->CreateFixture(&def);
    float direction = 1;
    for (auto _ : state) {
        b2Vec2 target = NextTarget(ball->GetPosition(), columns, direction);
        ball->SetLinearVelocity((1.0f / Step) * (target - ball->GetPosition()));
        world.Step(Step, 8, 3);
        ball->SetLinearVelocity({0, 0});
        benchmark::DoNotOptimize(ball->GetPosition());
    }
}

class ContactCounter : public engine::Component {
public:
    int count = 0;
    void OnCollisionEnter2D(const engine::Collision2D&) override { ++count; }
    void OnCollisionStay2D(const engine::Collision2D&) override { ++count; }
    void OnCollisionExit2D(const engine::Collision2D&) override { ++count; }
};

// The same world built from engine components.
struct EngineWorld {
    std::unique_ptr<engine::Runtime> runtime;
    engine::Rigidbody2D* ball = nullptr;
    int columns = 0;

    explicit EngineWorld(int n) {
        engine::Debug::SetConsoleEcho(false);
        runtime = std::make_unique<engine::Runtime>();
        runtime->CreateEmptyScene("Bench");
        columns = Columns(n);
        for (int i = 0; i < n; ++i) {
            engine::GameObject* o = runtime->CreateGameObject("Box");
            b2Vec2 c = BoxCentre(i, columns);
            o->transform().SetPosition({c.x, c.y});
            o->AddComponent<engine::BoxCollider2D>();
        }
        engine::GameObject* b = runtime->CreateGameObject("Ball");
        b->transform().SetPosition({0, Radius});
        ball = b->AddComponent<engine::Rigidbody2D>();
        ball->SetGravityScale(0);
        ball->SetFixedRotation(true);
        b->AddComponent<engine::CircleCollider2D>()->SetRadius(Radius);
        b->AddComponent<ContactCounter>();
    }
};

void BM_EngineTick(benchmark::State& state) {
    EngineWorld w(static_cast<int>(state.range(0)));
    engine::PhysicsWorld2D& physics = engine::PhysicsWorld2D::Current();
    float direction = 1;
    for (auto _ : state) {
        engine::Vector2 p = w.ball->position();
        b2Vec2 target = NextTarget({p.x, p.y}, w.columns, direction);
        w.ball->MovePosition({target.x, target.y});
        physics.PhysicsStep(Step);
    }
}

// The same move through a whole engine frame of exactly one physics step:
// Start, the FixedUpdate walk, the step, releases, the frame phases.
void BM_EngineFrame(benchmark::State& state) {
    EngineWorld w(static_cast<int>(state.range(0)));
    float direction = 1;
    for (auto _ : state) {
        engine::Vector2 p = w.ball->position();
        b2Vec2 target = NextTarget({p.x, p.y}, w.columns, direction);
        w.ball->MovePosition({target.x, target.y});
        engine::Runtime::Current()->Frame(Step);
    }
}

void BM_CircleCastAll(benchmark::State& state) {
    EngineWorld w(static_cast<int>(state.range(0)));
    engine::PhysicsWorld2D::Current().PhysicsStep(Step);
    engine::Vector2 centre = w.ball->position();
    size_t found = 0;
    for (auto _ : state) {
        auto hits = engine::Physics2D::CircleCastAll(centre, Radius, {}, 0);
        found = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(found);
}

// Building the merged static outline of N ground blocks and the first step: every block
// cuts its faces against the blocks it touches, so the cost follows how many blocks
// each one touches. Spread out, each touches a few; piled on one another (the same
// block placed again and again, or nudged a little each time) each touches all.
void BuildBlocks(benchmark::State& state, float spacing, float nudge) {
    engine::Debug::SetConsoleEcho(false);
    const int n = static_cast<int>(state.range(0)), columns = Columns(n);
    for (auto _ : state) {
        engine::Runtime rt;
        rt.CreateEmptyScene("Bench");
        for (int i = 0; i < n; ++i) {
            engine::GameObject* o = rt.CreateGameObject("Block");
            o->transform().SetPosition(
                {spacing * (i % columns) + nudge * i, -spacing * (i / columns)});
            o->AddComponent<engine::BoxCollider2D>();
        }
        rt.Frame(Step);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_StaticOutlineOfAdjacentBlocks(benchmark::State& state) {
    BuildBlocks(state, 1.0f, 0.0f);
}
void BM_StaticOutlineOfOneBlockPlacedOver(benchmark::State& state) {
    BuildBlocks(state, 0.0f, 0.0f);
}
void BM_StaticOutlineOfNudgedBlocks(benchmark::State& state) {
    BuildBlocks(state, 0.0f, 0.001f);
}
BENCHMARK(BM_StaticOutlineOfAdjacentBlocks)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StaticOutlineOfOneBlockPlacedOver)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(1600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StaticOutlineOfNudgedBlocks)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(1600)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RawBox2DStep)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_EngineTick)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_CircleCastAll)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
