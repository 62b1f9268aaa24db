/*
 * Tests the component that starts a list of action nodes when a collider enters its trigger zone,
 * and that it does so once in its lifetime. Two bodies are pushed through a small physics scene
 * tick by tick, and the printed lines show how often the list was started. The bodies have no
 * gravity and a fixed rotation, so their paths follow from the steps alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "support/ActionSceneFixture.h"

using Quillon::Dunmere::ActionNode;
using testing_support::ActionSceneTest;

namespace {

class TriggerStarterTest : public ActionSceneTest {
protected:
    // Moves `body` by `step` each physics tick for `ticks` ticks (one tick per 0.02 s frame).
    void Slide(const std::string& body, engine::Vector2 step, int ticks) {
        // Each step starts from the body's current position, so a frame has to run between two
        // moves for the first to take effect.
        auto* rb = Node<engine::Rigidbody2D>(body);
        for (int i = 0; i < ticks; ++i) {
            rb->MovePosition(rb->position() + step);
            rt->Frame(0.02f);
        }
    }
};

TEST_F(TriggerStarterTest, OnlyTheFirstEntryOfAnyColliderInItsLifetimeStartsTheList) {
    Load(R"([
      {"name": "Zone", "transform": {"position": [3, 0]}, "components": [
        {"type": "BoxCollider2D", "_size": [1, 1], "_isTrigger": true},
        {"type": "StartActionNodeOnTriggerEnter", "_actionNodeList": [{"ref": "say"}, {"ref": "wait"}]}]},
      {"name": "Say", "id": "say", "components": [{"type": "PrintStringActionNode", "_text": "entered"}]},
      {"name": "Wait", "id": "wait", "components": [{"type": "TimeBlockActionNode", "_time": 0.1}]},
      {"name": "Ball", "components": [
        {"type": "Rigidbody2D", "_gravityScale": 0, "_fixedRotation": true},
        {"type": "CircleCollider2D", "_radius": 0.25}]},
      {"name": "Crate", "transform": {"position": [3, 4]}, "components": [
        {"type": "Rigidbody2D", "_gravityScale": 0, "_fixedRotation": true},
        {"type": "BoxCollider2D", "_size": [0.5, 0.5]}]}])");
    rt->Frame(0.02f);
    EXPECT_TRUE(InfoLines().empty());
    // The zone spans x = 2.5 to 3.5 and the ball has a radius of 0.25, so they meet after about 23
    // of the 30 ticks. The remaining 7 ticks last 0.14 s, enough for the 0.1 s wait to finish.
    Slide("Ball", {0.1f, 0}, 30);  // in at about x = 2.25
    EXPECT_EQ(InfoLines(), std::vector<std::string>{"entered"});
    EXPECT_EQ(Node<ActionNode>("Wait")->ActionStateInfo(), ActionNode::ActionState::Done)
        << "the list started; each node runs on its own";

    // Out, back in, and a second body through: none of these counts, even with the nodes reset.
    Slide("Ball", {0.1f, 0}, 30);
    // The ball is now at x = 6, outside the zone. Back in Standby, the nodes would print again if
    // they were started, so a repeated start could not go unnoticed.
    Node<ActionNode>("Say")->ResetActionNode();
    Node<ActionNode>("Wait")->ResetActionNode();
    Slide("Ball", {-0.1f, 0}, 30);
    // The crate comes down from y = 4 and reaches the zone's upper edge when its centre is at
    // 0.75, after about 33 of the 60 ticks.
    Slide("Crate", {0, -0.1f}, 60);
    EXPECT_EQ(InfoLines(), std::vector<std::string>{"entered"});
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
