/*
 * Sets up an empty scene, fills it with box colliders and the player template, and moves time only
 * when a test asks for frames. Press, Release and Tap need the world made with
 * Source::InputManager, since _input is null otherwise, and Player and PlayerPosition need a
 * player spawned first.
 */
#include "support/PlayerWorld.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentCache.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/stage/DeadDestroyController.h"

namespace testing_support {

using Quillon::Dunmere::InputManager;
using Quillon::Dunmere::PlayerMoveController;

PlayerWorld::PlayerWorld(Source source) {
    _runtime.CreateEmptyScene("PlayerWorld");
    if (source == Source::InputManager)
        _input = _runtime.CreateGameObject("Systems")->AddComponent<InputManager>();
}

// The size goes to the collider and not to the transform's scale, and no rigid body is added,
// which keeps the box static.
engine::GameObject* PlayerWorld::Box(const std::string& name, engine::Vector2 centre,
                                     engine::Vector2 size, const std::string& tag,
                                     const std::string& layer, bool trigger) {
    engine::GameObject* o = _runtime.CreateGameObject(name);
    o->SetTag(tag);
    o->SetLayer(engine::Physics2D::NameToLayer(layer));
    o->transform().SetPosition(centre);
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
}

// Floor and ceiling are two units wider than the inside to close the corners. For an inner 10 x 6
// around (0, 0) the floor's centre is y -3.5 with its top at -3, and the walls stand at x -5.5 and
// 5.5.
void PlayerWorld::ClosedBox(engine::Vector2 c, engine::Vector2 inner) {
    float hw = inner.x * 0.5f, hh = inner.y * 0.5f;
    Box("Floor", {c.x, c.y - hh - 0.5f}, {inner.x + 2, 1});
    Box("Ceiling", {c.x, c.y + hh + 0.5f}, {inner.x + 2, 1});
    Box("LeftWall", {c.x - hw - 0.5f, c.y}, {1, inner.y});
    Box("RightWall", {c.x + hw + 0.5f, c.y}, {1, inner.y});
}

PlayerMoveController& PlayerWorld::SpawnPlayer(engine::Vector2 position) {
    std::vector<engine::ContentError> errors;
    engine::Template* t =
        engine::ContentCache::Of(_runtime).LoadTemplate("templates/Player.json", errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front().message);
    engine::GameObject* o = engine::Instantiate(*t, position);
    // In a level a dead player is removed; these stages watch it after death.
    engine::Destroy(o->GetComponent<Quillon::Dunmere::DeadDestroyController>());
    _player = o->GetComponent<PlayerMoveController>();
    return *_player;
}

// Allows 200 frames, or 4 seconds, to reach Idle; a timeout gives -1 and fails the check.
PlayerMoveController& PlayerWorld::IdlePlayer(engine::Vector2 position) {
    SpawnPlayer(position);
    EXPECT_GE(StepUntil([&] { return _player->CurrentState() == States::Idle; }, 200), 0);
    Steps(5);
    return *_player;
}

void PlayerWorld::Steps(int count) {
    for (int i = 0; i < count; ++i) _runtime.Frame(0.02f);
}

// The condition is tested before each step and once after the last, so 0 means it already held,
// and a limit of 3 tests it up to four times.
int PlayerWorld::StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return i;
        Steps(1);
    }
    return done() ? limit : -1;
}

// The frame between press and release lets the game run once with the button down.
void PlayerWorld::Tap() {
    Press();
    Steps(1);
    Release();
    Steps(1);
}

engine::Vector2 PlayerWorld::PlayerPosition() const {
    return _player->Root()->position();
}

}  // namespace testing_support
