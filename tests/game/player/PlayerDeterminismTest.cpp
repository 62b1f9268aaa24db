#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/BitHash.h"
#include "support/PlayerWorld.h"

using engine::Vector2;
using testing_support::BitHash;
using testing_support::PlayerWorld;

namespace {

// The shipped player in a closed box with a turned block on its floor: it runs round
// the floor, walls and ceiling (the ground scan's acos of every axis), climbs the
// block's faces and jumps at fixed steps, so the engine's turned transforms, the
// game's movement and Box2D all feed the hash.
uint64_t PlayerRunHash(int steps) {
    PlayerWorld w;
    w.ClosedBox({0, 0}, {12, 8});
    w.Box("Block", {2, -3}, {2, 1})->transform().SetEulerAngles({0, 0, 30});
    auto& player = w.IdlePlayer({-4, -3.4f});
    w.Tap();
    BitHash hash;
    for (int i = 0; i < steps; ++i) {
        // A long charge on the floor, then short hops wherever the run has got to.
        if (i == 40 || (i > 200 && i % 90 == 0)) w.Press();
        if (i == 75 || (i > 200 && i % 90 == 12)) w.Release();
        w.Steps(1);
        const Vector2 position = w.PlayerPosition();
        hash.Add(position.x);
        hash.Add(position.y);
        hash.Add(player.CurrentAngle());
        hash.Add(player.Root()->eulerAngles().z);
        hash.Add(player.PlayerRigidbody()->velocity().x);
        hash.Add(player.PlayerRigidbody()->velocity().y);
        hash.Add(static_cast<uint32_t>(player.CurrentState()));
    }
    return hash.Value();
}

// The web build runs this test as it is and must reach the same value; a deliberate
// change to the player, its template or the engine's physics sets a new one.
TEST(PlayerDeterminism, TwentySecondsOfRunningAndJumpingHashToTheirGoldenValue) {
    EXPECT_EQ(PlayerRunHash(1000), 0x2e2a5f871d9c0ea1ull);
}

}  // namespace
