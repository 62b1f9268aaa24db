/*
 * Checks what the player shows and sounds like: the sprite's turn, squash and mirroring, the
 * effects it emits, and the charge glow and sound. The cases set a state or angle directly, or go
 * through input, then step the world and read transforms, parents and volumes. Effects and sounds
 * may live outside the player's hierarchy, so they are looked up by name in the scene. Their
 * removal is watched through engine::Ref, which tests false once its object is destroyed, where a
 * plain pointer would dangle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/contracts/IGameCore.h"
#include "game/player/AudioChargeSFX.h"
#include "game/player/PlayerEffectManager.h"
#include "game/player/PlayerInfoManager.h"
#include "game/player/PlayerSpriteTransformer.h"
#include "support/PlayerWorld.h"

using engine::GameObject;
using engine::Vector2;
using Quillon::Dunmere::AudioChargeSFX;
using Quillon::Dunmere::PlayerEffectManager;
using Quillon::Dunmere::PlayerMoveController;
using Quillon::Dunmere::PlayerSpriteTransformer;
using testing_support::PlayerWorld;
using States = PlayerMoveController::States;

namespace {

// Searches depth first, the root itself included, and returns the first match or null when the
// name is nowhere below it.
GameObject* FindByName(engine::Transform& root, const std::string& name) {
    if (root.gameObject().name() == name) return &root.gameObject();
    for (engine::Transform* child : root.children())
        if (GameObject* found = FindByName(*child, name)) return found;
    return nullptr;
}

GameObject* FindInScene(PlayerWorld& w, const std::string& name) {
    return w.Rt().activeScene().Find(name);
}

// The player's hierarchy must hold an object of this name, because the result is dereferenced at
// once.
engine::Transform& SpriteOf(PlayerMoveController& p) {
    return FindByName(*p.Root(), "Sprite")->transform();
}
engine::Transform& SpriteRootOf(PlayerMoveController& p) {
    return FindByName(*p.Root(), "SpriteRoot")->transform();
}

TEST(PlayerPresentation, TheSpriteTurnsTheShortWaySquashesWhileChargingAndMirrorsWhenReversed) {
    PlayerWorld w;
    w.Box("Floor", {0, -1}, {18, 1});
    auto& p = w.IdlePlayer({0, 0});
    engine::Transform& root = SpriteRootOf(p);
    engine::Transform& sprite = SpriteOf(p);
    // From -90 to 180 the short way passes through -135, not through 0.
    p.GetComponentInChildren<PlayerSpriteTransformer>(true)->SetRotationZ(-90);
    p.SetCurrentAngle(180);
    w.Steps(1);
    float z = engine::Mathf::WrapAngle(root.eulerAngles().z);
    // Going up from -90 to 180 is 270 degrees and going down is 90, so a single step the short way
    // must already read below -90.
    EXPECT_LT(z, -90.0f);
    w.Steps(60);
    // The absolute value is compared because the turn may end on either side of the wrap, at 180
    // or at -180.
    EXPECT_NEAR(std::fabs(engine::Mathf::WrapAngle(root.eulerAngles().z)), 180.0f, 0.5f);
    // Squash while charging.
    p.SetCurrentAngle(0);
    p.SetCurrentState(States::Charge);
    w.Steps(60);
    EXPECT_NEAR(sprite.localScale().y, 0.8f, 0.01f);
    EXPECT_GT(sprite.localScale().x, 1.0f);
    // The centre sits at half the height, 0.8 / 2 = 0.4, which keeps the lower edge at 0, where it
    // also is at rest with 1 and 0.5. Without this shift the squashed sprite would float off the
    // surface.
    EXPECT_NEAR(sprite.localPosition().y, 0.4f, 0.01f);
    p.SetCurrentState(States::Idle);
    w.Steps(60);
    EXPECT_NEAR(sprite.localScale().x, 1.0f, 0.01f);
    EXPECT_NEAR(sprite.localPosition().y, 0.5f, 0.01f);
    // Reversed: the sprite mirrors through zero width.
    p.ReverseMovement();
    w.Steps(60);
    EXPECT_NEAR(sprite.localScale().x, -1.0f, 0.01f);
    // A mirror set by hand on a player that is not reversed fades back.
    p.ReverseMovement();
    // Lets the second reversal finish fading, so that the mirror set by hand next is the only one
    // left to undo.
    w.Steps(60);
    p.GetComponentInChildren<PlayerSpriteTransformer>(true)->SetLocalScaleX(-1);
    EXPECT_FLOAT_EQ(sprite.localScale().x, -1.0f);
    w.Steps(60);
    EXPECT_NEAR(sprite.localScale().x, 1.0f, 0.01f);
}

TEST(PlayerPresentation, EffectsAreTurnedToTheAngleAndOnlySomeFollowThePlayer) {
    PlayerWorld w;
    w.Box("Floor", {0, -1}, {18, 1});
    auto& p = w.IdlePlayer({0, 0});
    auto* effects = p.GetComponentInChildren<PlayerEffectManager>(true);
    // Set before the effects are emitted, since the dead effect takes its rotation from this angle
    // and does not follow the player afterwards.
    p.SetCurrentAngle(90);
    effects->EmitReverseEffect();
    effects->EmitDeadEffect();
    GameObject* reverse = FindInScene(w, "PlayerReverse");
    GameObject* dead = FindInScene(w, "PlayerDead");
    ASSERT_TRUE(reverse && dead);
    EXPECT_EQ(reverse->transform().parent(), &effects->transform())
        << "the reverse effect travels along";
    EXPECT_EQ(dead->transform().parent(), nullptr) << "the dead effect stays where it was";
    EXPECT_NEAR(dead->transform().eulerAngles().z, 90.0f, 1e-3f);
    // One-shot effects remove themselves.
    engine::Ref<GameObject> deadRef(dead);
    w.Steps(100);
    EXPECT_FALSE(deadRef);
}

TEST(PlayerPresentation, TheChargeGlowFollowsAndGoesOnEveryRelease) {
    PlayerWorld w;
    w.Box("Floor", {0, -1}, {18, 1});
    auto& p = w.IdlePlayer({-4, 0});
    auto* effects = p.GetComponentInChildren<PlayerEffectManager>(true);
    w.Tap();
    w.Press();
    w.Steps(1);
    ASSERT_EQ(p.CurrentState(), States::Charge);
    engine::Ref<GameObject> glow(effects->CurrentChargeEffect());
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->transform().parent(), &effects->transform());
    // Entering a charge again without a release replaces the glow.
    p.SetCurrentState(States::Charge);
    // No step has run since the state was set, so the old glow has to go within the state change
    // itself.
    EXPECT_FALSE(glow);
    // Taken again because the old reference is already empty, and the last check would then pass
    // without testing the release.
    glow = effects->CurrentChargeEffect();
    w.Release();
    w.Steps(1);
    EXPECT_EQ(p.CurrentState(), States::Jump);
    EXPECT_FALSE(glow) << "removed on release";
}

// A player that has just begun a ground charge, and the sound that charge made.
PlayerMoveController& StartCharging(PlayerWorld& w, engine::Ref<GameObject>& sound) {
    w.Box("Floor", {0, -1}, {18, 1});
    auto& p = w.IdlePlayer({-4, 0});
    w.Tap();
    w.Press();
    w.Steps(1);
    // EXPECT is used because ASSERT returns without a value and cannot compile in a function that
    // returns a reference. Callers therefore assert the sound themselves.
    EXPECT_EQ(p.CurrentState(), States::Charge);
    sound = FindInScene(w, "PlayerChargeSFX");
    return p;
}

TEST(PlayerPresentation, TheChargeSoundHoldsWhileChargingAndFadesAfterwards) {
    PlayerWorld w;
    engine::Ref<GameObject> sound;
    StartCharging(w, sound);
    ASSERT_TRUE(sound);
    auto* audio = sound->GetComponent<engine::AudioSource>();
    float full = audio->volume();
    w.Steps(30);
    EXPECT_TRUE(audio->enabled()) << "switched on after its delay";
    EXPECT_FLOAT_EQ(audio->volume(), full) << "no fade while charging";
    w.Release();
    w.Steps(2);
    EXPECT_LT(audio->volume(), full) << "fading in the jump";
    // The sound may be destroyed during these steps and its AudioSource with it, so from here on
    // just the Ref is read.
    w.Steps(30);
    EXPECT_FALSE(sound) << "the spent sound is gone after the fade";
}

TEST(PlayerPresentation, AChargeSoundWhosePlayerIsGoneFades) {
    PlayerWorld w;
    engine::Ref<GameObject> sound;
    auto& p = StartCharging(w, sound);
    ASSERT_TRUE(sound);
    // The finger is still down, so no release starts this fade; losing the player has to be
    // enough. The reference p must not be used after this.
    engine::Destroy(&p.gameObject());
    w.Steps(40);
    EXPECT_FALSE(sound);
}

}  // namespace
