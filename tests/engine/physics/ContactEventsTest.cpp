/*
 * Runs small physics scenes and checks which contact and trigger callbacks arrive, at whom and in
 * what order. ContactJournal components write each callback as text, such as "Ball.Enter(Wall)",
 * into one journal shared by all listeners, so its order is the order of delivery. A test builds
 * its bodies, attaches listeners, steps the scene and compares the journal. The fixture clears the
 * journal before each test, and some tests clear it again once bodies have settled, to look at
 * later events alone. Since the journal is shared, an object without a listener leaves no entries
 * under its own name.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/CaseName.h"
#include "support/ContactJournal.h"
#include "support/PhysicsScene.h"

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vector2;
using testing_support::ContactJournal;
using testing_support::PhysicsScene;
using Body = PhysicsScene::Body;
using Journal = std::vector<std::string>;

namespace {

class ContactEventsTest : public ::testing::Test {
protected:
    // The journal outlives a test, so without this the entries of the test before would lead the
    // next one's list.
    void SetUp() override { ContactJournal::Journal().clear(); }
    Journal& journal() { return ContactJournal::Journal(); }
    ContactJournal* Listen(GameObject* o) { return o->AddComponent<ContactJournal>(); }
    // A mover circle at `at` beside a wall whose left face is at x = 1.
    GameObject* BallBesideWall(PhysicsScene& s, Vector2 at = {0, 0}) {
        // The wall is centred at 1.5 and 1 wide. A ball of radius 0.5 at the origin reaches x =
        // 0.5, which leaves a gap of 0.5 to the wall.
        wall = s.Box("Wall", {1.5f, 0}, {1, 4});
        GameObject* ball = s.Circle("Ball", at, 0.5f);
        PhysicsScene::MakeMover(*ball);
        return ball;
    }
    // Null until BallBesideWall sets it. Tests that build their own scene keep their own pointers.
    GameObject* wall = nullptr;
};

// Box2D decides what touches at the start of a step, so the step that pulls the
// shapes apart still reports Stay and the exit comes with the next one.
TEST_F(ContactEventsTest, ContactThatLastsThreeStepsGivesEnterStayStayStayExitOnBothSides) {
    PhysicsScene s;
    GameObject* ball = BallBesideWall(s);
    // The ball gets its listener first, yet the wall is heard first below: the order follows the
    // making of the colliders, not of the listeners.
    ContactJournal* ballEar = Listen(ball);
    ContactJournal* wallEar = Listen(wall);
    Rigidbody2D& rb = PhysicsScene::BodyOf(*ball);
    for (int i = 0; i < 3; ++i) {
        // At 0.6 the ball's edge would be at 1.1, which is 0.1 inside the wall, so each of the
        // three steps keeps up the contact.
        rb.MovePosition({0.6f, 0});  // presses into the wall
        s.Steps(1);
    }
    EXPECT_EQ(ballEar->lastNormal.x, -1.0f) << "normal points away from the wall, toward the ball";
    EXPECT_EQ(wallEar->lastNormal.x, 1.0f) << "and toward the wall for the wall";
    rb.MovePosition({-1, 0});
    // Two steps are needed: the first still reports Stay while the ball moves off, the second
    // reports the Exit. With the three above that makes five steps and five events a side.
    s.Steps(2);
    // Within a step the collider made first hears first.
    Journal expected = {"Wall.Enter(Ball)", "Ball.Enter(Wall)", "Wall.Stay(Ball)",
                        "Ball.Stay(Wall)",  "Wall.Stay(Ball)",  "Ball.Stay(Wall)",
                        "Wall.Stay(Ball)",  "Ball.Stay(Wall)",  "Wall.Exit(Ball)",
                        "Ball.Exit(Wall)"};
    EXPECT_EQ(journal(), expected);
}

TEST_F(ContactEventsTest, CollisionCarriesTheOtherSideAndContactPoints) {
    PhysicsScene s;
    GameObject* ball = BallBesideWall(s);
    wall->SetTag("Player");
    wall->SetLayer(8);
    // Set at the end of the callback and only compared with null afterwards. It shows that the
    // callback ran to its end: a failed ASSERT inside leaves just the lambda, and this would stay
    // null.
    const engine::Collision2D* seen = nullptr;
    Listen(ball)->onEnter = [&](const engine::Collision2D& c) {
        EXPECT_EQ(c.gameObject(), wall);
        EXPECT_TRUE(c.CompareTag("Player"));
        EXPECT_EQ(c.gameObject()->layer(), 8);
        EXPECT_EQ(c.gameObject()->GetInstanceID(), wall->GetInstanceID());
        EXPECT_EQ(c.collider(), wall->GetComponent<engine::BoxCollider2D>());
        EXPECT_EQ(c.otherCollider(), ball->GetComponent<engine::CircleCollider2D>());
        EXPECT_EQ(c.rigidbody(), nullptr) << "the wall is static";
        ASSERT_GE(c.contactCount(), 1);
        EXPECT_NEAR(c.GetContact(0).Point.x, 1.0f, 0.01f);
        // The contact lies on the wall's left face at x = 1, and the normal seen by the ball
        // points from the wall back to the ball.
        EXPECT_EQ(c.GetContact(0).Normal, Vector2(-1, 0));
        // Captures the error that the next call is meant to log. A circle against a box has a
        // single contact point, so index 5 is out of range and gives a zero point.
        engine::LogCapture log;
        EXPECT_EQ(c.GetContact(5).Point, Vector2());
        EXPECT_EQ(log.ErrorCount(), 1) << "an out-of-range contact is reported";
        seen = &c;
    };
    PhysicsScene::BodyOf(*ball).MovePosition({0.6f, 0});
    s.Steps(1);
    EXPECT_NE(seen, nullptr);
}

TEST_F(ContactEventsTest, EventsReachTheBodyObjectOfAChildCollider) {
    PhysicsScene s;
    s.Box("Floor", {0, -0.5f}, {10, 1});
    GameObject* cart = s.Rt().CreateGameObject("Cart");
    cart->transform().SetPosition({0, 1});
    cart->AddComponent<Rigidbody2D>();
    // The wheel has a collider but no body of its own, so it belongs to the cart's body. Both
    // objects hear the contact, the collider's object before the body's.
    GameObject* wheel = s.Rt().CreateGameObject("Wheel", &cart->transform());
    wheel->AddComponent<engine::CircleCollider2D>();
    Listen(cart);
    Listen(wheel);
    s.Steps(40);
    // Only the first two entries are compared, because the steps after landing may add more.
    ASSERT_GE(journal().size(), 2u);
    EXPECT_EQ(journal()[0], "Wheel.Enter(Floor)");
    EXPECT_EQ(journal()[1], "Cart.Enter(Floor)");
}

struct TriggerCase {
    const char* name;
    bool moverIsTrigger;  // else the static zone is the trigger
};

class TriggerEvents : public ContactEventsTest,
                      public ::testing::WithParamInterface<TriggerCase> {};

// The zone spans x 2.5 to 3.5 and the mover has radius 0.25, so they overlap while the mover's
// centre is between about 2.25 and 3.75. Sixty steps of 0.1 carry it from 0 to 6, well out on the
// far side. The zone is made first and so hears first, whichever of the two is the trigger.
TEST_P(TriggerEvents, PassingThroughGivesOneEnterAndOneExitToBothSides) {
    PhysicsScene s;
    GameObject* zone = s.Box("Zone", {3, 0}, {1, 1});
    GameObject* mover = s.Circle("Mover", {0, 0}, 0.25f);
    PhysicsScene::MakeMover(*mover);
    (GetParam().moverIsTrigger ? mover->GetComponent<engine::Collider2D>()
                               : zone->GetComponent<engine::Collider2D>())
        ->SetIsTrigger(true);
    Listen(zone);
    Listen(mover);
    Rigidbody2D& rb = PhysicsScene::BodyOf(*mover);
    for (int i = 0; i < 60; ++i) {
        rb.MovePosition(rb.position() + Vector2{0.1f, 0});
        s.Steps(1);
    }
    EXPECT_NEAR(rb.position().x, 6.0f, 1e-3f) << "nothing blocks a trigger";
    Journal expected = {"Zone.TriggerEnter(Mover)", "Mover.TriggerEnter(Zone)",
                        "Zone.TriggerExit(Mover)", "Mover.TriggerExit(Zone)"};
    EXPECT_EQ(journal(), expected);
}

INSTANTIATE_TEST_SUITE_P(Sides, TriggerEvents,
                         ::testing::Values(TriggerCase{"StaticZone", false},
                                           TriggerCase{"MovingTrigger", true}),
                         testing_support::CaseName());

TEST_F(ContactEventsTest, RollingAlongAChainIsOneContactAcrossItsEdges) {
    PhysicsScene s;
    GameObject* ground = s.Rt().CreateGameObject("Ground");
    std::vector<Vector2> points;
    // 23 points half a unit apart, from x = 10 down to -1. Box2D's one-sided chains collide on the
    // right-hand side of their direction, and for points that run right to left that side is
    // above.
    for (int i = 20; i >= -2; --i)
        points.push_back({static_cast<float>(i) * 0.5f, 0});  // right to left
    ground->AddComponent<engine::EdgeCollider2D>()->SetPoints(points);
    GameObject* ball = s.Circle("Ball", {0, 0.5f}, 0.5f);
    PhysicsScene::MakeMover(*ball);
    Listen(ball);
    Rigidbody2D& rb = PhysicsScene::BodyOf(*ball);
    for (int i = 0; i < 80; ++i) {
        // The small downward part presses the ball on: without support it would sink 0.8 in 80
        // steps. It travels 8 units, over some 16 edges, and an event per edge would give many
        // Enters instead of one.
        rb.MovePosition(rb.position() + Vector2{0.1f, -0.01f});
        s.Steps(1);
    }
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "Ball.Enter(Ground)"), 1);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "Ball.Exit(Ground)"), 0);
    EXPECT_NEAR(rb.position().y, 0.5f, 0.01f) << "the chain holds the ball up from above";
}

TEST_F(ContactEventsTest, DestroyingTheOtherInsideEnterIsSafeAndOwesAnExit) {
    PhysicsScene s;
    GameObject* gem = s.Box("Gem", {0, 0}, {1, 1});
    // The gem is destroyed during the run, so its end is checked through this reference and not
    // through the raw pointer.
    engine::Ref<GameObject> gemRef(gem);
    s.Box("Floor", {0, -3.5f}, {10, 1});
    GameObject* ball = s.Circle("Ball", {0, 2}, 0.5f);
    GameObject* spawned = nullptr;
    Listen(gem);
    Listen(ball)->onEnter = [&](const engine::Collision2D& c) {
        // The ball enters the floor later too, and this return keeps the floor from being
        // destroyed and a second Spark from being made.
        if (c.gameObject() != gem) return;
        engine::Destroy(c.gameObject());
        spawned = s.Box("Spark", {5, 5}, {1, 1});
    };
    s.Steps(120);
    EXPECT_FALSE(gemRef) << "the gem is gone";
    // The gem is gone before an exit could reach it, so only the ball hears one, and it comes
    // before the ball lands on the floor.
    Journal expected = {"Gem.Enter(Ball)", "Ball.Enter(Gem)", "Ball.Exit(Gem)",
                        "Ball.Enter(Floor)"};
    ASSERT_GE(journal().size(), expected.size());
    EXPECT_EQ(Journal(journal().begin(), journal().begin() + 4), expected);
    // The floor's top is at -3, so a ball of radius 0.5 comes to rest near -2.5. Had the gem still
    // held it up, it would be near 1.
    EXPECT_LT(PhysicsScene::BodyOf(*ball).position().y, -2.0f) << "the ball falls on to the floor";
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(engine::Physics2D::OverlapCircleAll({5, 5}, 0.1f).size(), 1u)
        << "what the callback made is there";
}

enum class Removal { DeactivateOther, DestroyOther, DisableOtherCollider, DeactivateSelf };

struct RemovalCase {
    const char* name;
    Removal how;
    Journal expected;
};

class RemovalExits : public ContactEventsTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalExits, EndingContactsDeliverTheirExitsToWhoRemains) {
    PhysicsScene s;
    GameObject* floor = s.Box("Floor", {0, -0.5f}, {10, 1});
    GameObject* ball = s.Circle("Ball", {0, 0.6f}, 0.5f);
    Listen(floor);
    Listen(ball);
    // The ball starts 0.1 above the floor. These steps let it land, and the clear after them drops
    // the Enter, so what remains comes from the removal.
    s.Steps(10);
    journal().clear();
    switch (GetParam().how) {
        case Removal::DeactivateOther:
            floor->SetActive(false);
            break;
        case Removal::DestroyOther:
            engine::Destroy(floor);
            break;
        case Removal::DisableOtherCollider:
            floor->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
            break;
        case Removal::DeactivateSelf:
            ball->SetActive(false);
            break;
    }
    s.Steps(3);
    // How many Stays arrive depends on the steps run and not on the rule under test, so they are
    // taken out before comparing.
    std::erase_if(journal(),
                  [](const std::string& e) { return e.find(".Stay(") != std::string::npos; });
    EXPECT_EQ(journal(), GetParam().expected);
}

// Only an object that is still active hears the Exit. Disabling the floor's collider leaves both
// objects active, so both hear it, the floor first because it was made first.
INSTANTIATE_TEST_SUITE_P(
    Ways, RemovalExits,
    ::testing::Values(
        RemovalCase{"DeactivateOther", Removal::DeactivateOther, {"Ball.Exit(Floor)"}},
        RemovalCase{"DestroyOther", Removal::DestroyOther, {"Ball.Exit(Floor)"}},
        RemovalCase{"DisableOtherCollider",
                    Removal::DisableOtherCollider,
                    {"Floor.Exit(Ball)", "Ball.Exit(Floor)"}},
        RemovalCase{"DeactivateSelf", Removal::DeactivateSelf, {"Floor.Exit(Ball)"}}),
    testing_support::CaseName());

TEST_F(ContactEventsTest, ExitsOwedBetweenStepsArriveBeforeTheFrameFreesTheObject) {
    PhysicsScene s;
    GameObject* floor = s.Box("Floor", {0, -0.5f}, {10, 1});
    GameObject* ball = s.Circle("Ball", {0, 0.6f}, 0.5f);
    Listen(ball);
    s.Steps(10);
    journal().clear();
    // With time stopped no physics step can deliver the Exit, so the frame itself must do it
    // before it frees the destroyed floor.
    s.Rt().timeData().timeScale = 0;  // no physics steps from here on
    engine::Destroy(floor);
    s.Rt().Frame(0.02f);
    EXPECT_EQ(journal(), Journal{"Ball.Exit(Floor)"});
}

TEST_F(ContactEventsTest, LayerMatrixDecidesWhichLayersCollide) {
    PhysicsScene s;
    int player = engine::Physics2D::NameToLayer("Player"),
        enemy = engine::Physics2D::NameToLayer("Enemy");
    ASSERT_EQ(player, 9);
    ASSERT_EQ(enemy, 10);
    GameObject* floor = s.Box("Floor", {0, -0.5f}, {10, 1});
    floor->SetLayer(enemy);
    // Refilter follows each SetLayer in this test, so that colliders already in the world take up
    // the new layer's rules.
    engine::Physics2D::Refilter();
    GameObject* ball = s.Circle("Ball", {0, 1}, 0.5f);
    ball->SetLayer(player);
    engine::Physics2D::Refilter();
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(player, enemy));
    Listen(ball);
    s.Steps(30);
    EXPECT_LT(PhysicsScene::BodyOf(*ball).position().y, -0.5f) << "Player falls through Enemy";
    EXPECT_TRUE(journal().empty());

    PhysicsScene::BodyOf(*ball).SetPosition({0, 1});
    ball->SetLayer(0);
    engine::Physics2D::Refilter();
    s.Steps(60);
    EXPECT_NEAR(PhysicsScene::BodyOf(*ball).position().y, 0.5f, 0.01f) << "Default lands on Enemy";
    // The journal was empty before the second drop, so the first entry must come from this
    // landing.
    EXPECT_EQ(journal().front(), "Ball.Enter(Floor)");
}

}  // namespace
