#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "support/BitHash.h"

using testing_support::BitHash;

namespace {

// A Box2D world built from whole numbers and our own trigonometry only, so that the
// desktop build and the web build start from the same bits: a floor and a tilted ramp,
// a staggered pile of turned boxes, hexagons and balls, a swinging chain, a fast bullet
// into the pile and a spinning bar whose angle runs far past one turn.
class TumbleScene {
public:
    TumbleScene() : _world({0, -10}) {
        b2Body* ground = _world.CreateBody(&_staticDef);
        b2EdgeShape floor;
        floor.SetTwoSided({-30, 0}, {30, 0});
        ground->CreateFixture(&floor, 0);
        b2PolygonShape ramp;
        ramp.SetAsBox(8, 0.5f, {-14, 6}, -0.375f);
        ground->CreateFixture(&ramp, 0);

        for (int i = 0; i < 12; ++i) {
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.25f + 0.0625f * (i % 4));
            Dynamic({-4.0f + 0.75f * (i % 4), 1.0f + 1.25f * (i / 4)}, 0.125f * i, box);
        }
        for (int i = 0; i < 4; ++i) {
            b2Vec2 corners[6];
            for (int k = 0; k < 6; ++k) {
                float a = k * 60.0f * engine::Deg2Rad;
                corners[k] = {0.5f * engine::Mathf::Cos(a), 0.5f * engine::Mathf::Sin(a)};
            }
            b2PolygonShape hexagon;
            hexagon.Set(corners, 6);
            Dynamic({-16.0f + 1.5f * i, 12.0f + 0.5f * i}, 0.25f * i, hexagon);
        }
        for (int i = 0; i < 6; ++i) {
            b2CircleShape ball;
            ball.m_radius = 0.25f + 0.125f * (i % 3);
            Dynamic({2.0f + 1.25f * i, 4.0f + 0.5f * i}, 0, ball);
        }
        Chain(*ground);
        b2CircleShape bullet;
        bullet.m_radius = 0.125f;
        b2Body* shot = Dynamic({20, 2}, 0, bullet);
        shot->SetBullet(true);
        shot->SetLinearVelocity({-60, 2});
        b2PolygonShape bar;
        bar.SetAsBox(1.5f, 0.125f);
        b2Body* spinner = Dynamic({12, 10}, 0, bar);
        spinner->SetAngularVelocity(40);
        spinner->SetGravityScale(0);
        spinner->SetSleepingAllowed(false);
    }

    // The bits of every body's position, angle and velocities after each step.
    uint64_t Run(int steps) {
        BitHash hash;
        for (int i = 0; i < steps; ++i) {
            _world.Step(1.0f / 60.0f, 8, 3);
            for (b2Body* b : _bodies) {
                hash.Add(b->GetPosition().x);
                hash.Add(b->GetPosition().y);
                hash.Add(b->GetAngle());
                hash.Add(b->GetLinearVelocity().x);
                hash.Add(b->GetLinearVelocity().y);
                hash.Add(b->GetAngularVelocity());
            }
        }
        return hash.Value();
    }

private:
    b2Body* Dynamic(b2Vec2 position, float angle, const b2Shape& shape) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = position;
        def.angle = angle;
        b2Body* body = _world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1;
        fixture.friction = 0.5f;
        fixture.restitution = 0.25f;
        body->CreateFixture(&fixture);
        _bodies.push_back(body);
        return body;
    }

    // Five links hanging from a pin, let go a quarter turn out.
    void Chain(b2Body& ground) {
        b2Body* previous = &ground;
        for (int i = 0; i < 5; ++i) {
            b2PolygonShape link;
            link.SetAsBox(0.5f, 0.125f);
            b2Body* body = Dynamic({8.5f + i, 14}, 0, link);
            b2RevoluteJointDef joint;
            joint.Initialize(previous, body, {8.0f + i, 14});
            _world.CreateJoint(&joint);
            previous = body;
        }
    }

    b2World _world;
    b2BodyDef _staticDef;
    std::vector<b2Body*> _bodies;
};

// The same value is expected of the web build: it runs this test as it is. A change
// here means the simulation no longer plays a run recorded on the other build the
// same way; a deliberate change to the scene or to Box2D sets a new value.
TEST(Box2DDeterminism, ATumbleOfTenSecondsHashesToItsGoldenValue) {
    TumbleScene scene;
    EXPECT_EQ(scene.Run(600), 0x5a37e1fd973a0307ull);
}

}  // namespace
