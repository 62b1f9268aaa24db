#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/PlatformEvents.h"
#include "engine/render/ParticleSystem.h"
#include "game/contracts/IGameCore.h"
#include "game/input/InputManager.h"
#include "game/player/PlayerInfoManager.h"
#include "support/NamedObjects.h"
#include "support/TestContent.h"

using engine::GameObject;
using engine::PlatformEvent;
using engine::PlatformEvents;
using Quillon::Dunmere::IGameCore;
using Quillon::Dunmere::InputManager;
using Quillon::Dunmere::PlayerInfoManager;
using Quillon::Dunmere::PlayerMoveController;

namespace {

// Stands in for the level controller; its player is a bare controller whose
// state the test sets.
class LevelStandIn : public engine::Component, public IGameCore {
public:
    GameState state = GameState::Playing;
    engine::Ref<PlayerInfoManager> player;
    // Makes this component the current IGameCore while it lives. OnDestroy takes it back, so that
    // no pointer to a destroyed level is left behind for the next test.
    void Awake() override { BindCurrent(this); }
    void OnDestroy() override { ReleaseCurrent(this); }
    GameState CurrentGameState() const override { return state; }
    PlayerInfoManager* CurrentPlayerInfo() const override { return player.Get(); }
    void PlayerAtGoal() override {}
    static void Reflect(engine::TypeBuilder<LevelStandIn>&) {}
};
// Registration lets the scene JSON create the component by its type name. Reflect lists no fields
// because the fixture fills them in from code.
ENGINE_REGISTER_COMPONENT(LevelStandIn);

// The cover starts inactive with emission off, and its two children are the plain and the dragging
// look. The end markers are templates, so they appear in the scene only once they are spawned.
const char* kScene = R"({"objects": [
  {"name": "Camera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera", "orthographicSize": 16}]},
  {"name": "Systems", "components": [{"type": "InputManager", "_activeDragDistance": 40}, {"type": "LevelStandIn"}]},
  {"name": "Player", "id": "player", "components": [
     {"type": "PlayerMoveController", "_moveStateObjectList": [null, null, null, {"ref": "charge"}]},
     {"type": "PlayerInfoManager", "_moveController": {"ref": "player", "component": "PlayerMoveController"}}],
   "children": [{"name": "ChargeSlot", "id": "charge", "components": [
     {"type": "PlayerChargeState", "_moveController": {"ref": "player", "component": "PlayerMoveController"}}]}]},
  {"name": "Hint", "components": [{"type": "ClickHint",
     "_uiCamera": {"ref": "camera", "component": "Camera"}, "_hintCover": {"ref": "cover"},
     "_hintStartOriginal": {"ref": "plain"}, "_hintStartDragging": {"ref": "dragging"},
     "_hintEndOriginal": {"template": "templates/EndPlain.json"},
     "_hintEndDragging": {"template": "templates/EndDragging.json"},
     "_hintParticle": {"ref": "cover", "component": "ParticleSystem"},
     "_originalColor": "#FFFFFF", "_draggingColor": "#FF0000"}]},
  {"name": "Cover", "id": "cover", "active": false, "components": [{"type": "ParticleSystem", "emissionEnabled": false}],
   "children": [{"name": "Plain", "id": "plain"}, {"name": "Dragging", "id": "dragging", "active": false}]}
]})";

class ClickHintTest : public ::testing::Test {
protected:
    ClickHintTest() : content("click-hint") {
        std::string scene = kScene;
        // Gives the camera the id that the hint's "_uiCamera" reference needs. 17 is the length of
        // the text replaced, quotes, space and comma included; if that text in kScene changes, the
        // number must follow, and a failed search makes replace throw.
        scene.replace(scene.find(R"("name": "Camera",)"), 17,
                      R"("name": "Camera", "id": "camera",)");
        content.Write("project.json", R"({"scenes": ["Hint"], "screen": [1080, 1920]})");
        content.Write("scenes/Hint.json", scene);
        content.Write("templates/EndPlain.json", R"({"name": "EndPlain"})");
        content.Write("templates/EndDragging.json", R"({"name": "EndDragging"})");
        // Comes after all the content is written, since the runtime reads the project, scene and
        // templates from that folder.
        rt = std::make_unique<engine::Runtime>(
            engine::RuntimeOptions{.contentRoot = content.Root()});
        // EXPECT and not ASSERT, because ASSERT returns from the function and a constructor does
        // not allow that.
        EXPECT_TRUE(rt->LoadSceneNow("Hint"));
        level = rt->activeScene().Find("Systems")->GetComponent<LevelStandIn>();
        level->player = rt->activeScene().Find("Player")->GetComponent<PlayerInfoManager>();
        controller = rt->activeScene().Find("Player")->GetComponent<PlayerMoveController>();
        cover = rt->activeScene().Find("Cover");
        // Lets the components start before a test sends its first input.
        rt->Frame(1 / 60.f);
    }
    void Pointer(PlatformEvent::Kind kind, engine::Vector2 at) {
        PlatformEvents::Push({kind, at, 0, {}});
    }
    void Frame() { rt->Frame(1 / 60.f); }
    int Count(const std::string& name) {
        return testing_support::CountNamed(rt->activeScene(), name);
    }

    // Declared before the runtime and so destroyed after it: the folder outlives the engine that
    // reads from it.
    testing_support::TempContent content;
    std::unique_ptr<engine::Runtime> rt;
    LevelStandIn* level = nullptr;
    PlayerMoveController* controller = nullptr;
    GameObject* cover = nullptr;
};

TEST_F(ClickHintTest, ShownWherePressedAndEndedPlainOnRelease) {
    // The camera shows 2 x 16 = 32 units over 1920 pixels, or 60 pixels per unit. 540 is the
    // middle of the width, so 120 pixels to its right is x = 2.
    Pointer(PlatformEvent::Kind::PointerMove, {540 + 120, 960});
    InputManager::Instance()->ClickDown();
    Frame();
    ASSERT_TRUE(cover->activeSelf());
    EXPECT_NEAR(cover->transform().position().x, 2.0f, 1e-3f) << "120 px at 60 px per unit";
    // The first press shows the cover without particles; emission is switched on by the time the
    // press has ended.
    EXPECT_TRUE(cover->GetComponent<engine::ParticleSystem>()->emissionEnabled() == false);
    InputManager::Instance()->ClickUp();
    Frame();
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_EQ(Count("EndPlain"), 1);
    EXPECT_TRUE(cover->GetComponent<engine::ParticleSystem>()->emissionEnabled())
        << "emits on the next touch";
}

TEST_F(ClickHintTest, ADragShowsTheDraggingLookOnlyDuringAGroundCharge) {
    GameObject* dragging = rt->activeScene().Find("Dragging");
    Pointer(PlatformEvent::Kind::PointerMove, {100, 100});
    InputManager::Instance()->ClickDown();
    Frame();
    // The pointer moves 200 pixels from the press, well over the drag distance of 40, so the
    // missing charge is what keeps the plain look.
    Pointer(PlatformEvent::Kind::PointerMove, {300, 100});
    Frame();
    Frame();
    EXPECT_FALSE(dragging->activeSelf()) << "not charging: the plain look";
    // Set directly on the controller, so the look changes in mid-press with no further pointer
    // movement.
    controller->SetCurrentState(PlayerMoveController::States::Charge);
    Frame();
    EXPECT_TRUE(dragging->activeSelf());
    EXPECT_EQ(cover->GetComponent<engine::ParticleSystem>()->startColor(),
              (engine::Color{1, 0, 0, 1}));
    InputManager::Instance()->ClickUp();
    Frame();
    // The end marker matches the look shown at the release, and just one of the two kinds is
    // spawned.
    EXPECT_EQ(Count("EndDragging"), 1);
    EXPECT_EQ(Count("EndPlain"), 0);
}

TEST_F(ClickHintTest, TheEndOfTheLevelEndsTheMarkerAndShowsNoNewOne) {
    InputManager::Instance()->ClickDown();
    Frame();
    ASSERT_TRUE(cover->activeSelf());
    // The press is still held, so the marker has to end because of the level's state and not
    // because of a release.
    level->state = IGameCore::GameState::End;
    Frame();
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_EQ(Count("EndPlain"), 1);
    InputManager::Instance()->ClickUp();
    // The release gets a frame of its own, so that the ClickDown below counts as a new press.
    Frame();
    InputManager::Instance()->ClickDown();
    Frame();
    EXPECT_FALSE(cover->activeSelf());
}

}  // namespace
