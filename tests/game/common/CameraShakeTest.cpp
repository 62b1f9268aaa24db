// The camera shake of a death: it dies away to exactly nothing, in real time,
// on top of wherever the camera is put meanwhile; in the shipped level it
// leaves the HUD alone and the camera where the level's framing puts it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/Presentation.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/common/CameraShake.h"
#include "game/level/GameCore.h"
#include "game/player/PlayerInfoManager.h"
#include "support/CaseName.h"
#include "support/ScopedPrefs.h"
#include "support/UiScene.h"

using engine::Vector3;
using Quillon::Dunmere::CameraShake;

namespace {

constexpr float kDt = 1.0f / 60.0f;
// At 60 frames a second, 0.35 s is 21 frames, the count the first test expects.
constexpr float kAmplitude = 0.22f, kDuration = 0.35f, kFrequency = 17.0f;

struct ShakeCase {
    const char* name;
    bool movedMidway;  // the camera put elsewhere during the shake, as a refit does
    float timeScale;
};

class CameraShakeCase : public ::testing::TestWithParam<ShakeCase> {
protected:
    // The time scale is set through a static call and outlives the runtime. Without this reset,
    // the stopped clock of the last case would carry over into later tests.
    ~CameraShakeCase() override { engine::Time::SetTimeScale(1); }
    engine::Runtime rt;
};

TEST_P(CameraShakeCase, DiesAwayToExactlyWhereTheCameraRests) {
    const ShakeCase& c = GetParam();
    rt.CreateEmptyScene("Shake");
    engine::GameObject* holder = rt.CreateGameObject("Holder");
    // The holder stands away from the origin, so local and world positions differ, and a shake
    // that mixed up the two would miss the rest position.
    holder->transform().SetPosition({0.3f, -0.7f, 0});
    engine::GameObject* object = rt.CreateGameObject("Camera", &holder->transform());
    object->transform().SetLocalPosition({0.1f, -4.8f, -10});
    auto* camera = object->AddComponent<engine::Camera>();
    engine::Time::SetTimeScale(c.timeScale);
    // A copy of where the camera should come to rest; the loop replaces it when the camera is
    // moved midway.
    Vector3 rest = object->transform().localPosition();
    CameraShake& shake = CameraShake::Of(*camera);
    EXPECT_EQ(&CameraShake::Of(*camera), &shake) << "one shake a camera";
    shake.Shake(kAmplitude, kDuration, kFrequency);

    float largest = 0;
    int frames = 0;
    // The limit of 100 frames turns a shake that never ends into a failed frame count instead of
    // an endless loop.
    for (; shake.IsShaking() && frames < 100; ++frames) {
        // The shake is not told of the move. If it went on from the old place, the camera would be
        // 4.8 - 4.176 = 0.624 off, while the bound after this frame is only about 0.10.
        if (c.movedMidway && frames == 8) {
            rest = {0.1f, -4.176f, -10};
            object->transform().SetLocalPosition(rest);
        }
        rt.Frame(kDt);
        const float age = static_cast<float>(frames + 1) * kDt;
        // The allowed swing shrinks with the square of the time left. After the first frame the
        // age is 1/60 s, so the envelope is (1 - 0.048)^2, about 0.91. The factor sqrt(2) in the
        // check covers both axes being at their full amplitude together.
        const float envelope = std::pow(std::max(0.0f, 1 - age / kDuration), 2.0f);
        const Vector3 now = object->transform().localPosition();
        const engine::Vector2 offset{now.x - rest.x, now.y - rest.y};
        EXPECT_LE(offset.magnitude(), kAmplitude * envelope * std::sqrt(2.0f) + 1e-5f)
            << "frame " << frames;
        EXPECT_EQ(now.z, rest.z);
        largest = std::max(largest, offset.magnitude());
    }
    EXPECT_GT(largest, kAmplitude * 0.5f) << "it shook";
    // 0.35 s over 1/60 s is 21; subtracting 0.001 first keeps a float result slightly above 21
    // from being rounded up to 22. The case with time scale 0 must reach the same count.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(kDuration / kDt - 1e-3f)))
        << "real time, whatever the clock's scale";
    // Compared without a tolerance: the offset has to be taken away completely, not just become
    // small.
    EXPECT_EQ(object->transform().localPosition(), rest);
    EXPECT_EQ(shake.Offset(), engine::Vector2{});
    rt.RunFrames(10, kDt);
    EXPECT_EQ(object->transform().localPosition(), rest) << "and it stays there";
}

INSTANTIATE_TEST_SUITE_P(Shakes, CameraShakeCase,
                         ::testing::Values(ShakeCase{"Still", false, 1},
                                           ShakeCase{"MovedMidway", true, 1},
                                           ShakeCase{"ClockStopped", false, 0}),
                         testing_support::CaseName());

// The weak kick comes at 0.1 s and would end by itself at 0.3 s. At 36 frames, 0.6 s, the strong
// shake must still be running; at 66 frames, 1.1 s, its one second is over.
TEST(CameraShake, AWeakKickDoesNotCutAStrongShakeShort) {
    engine::Runtime rt;
    rt.CreateEmptyScene("Shake");
    auto* camera = rt.CreateGameObject("Camera")->AddComponent<engine::Camera>();
    CameraShake& shake = CameraShake::Of(*camera);
    shake.Shake(0.5f, 1.0f, kFrequency);
    rt.RunFrames(6, kDt);
    shake.Shake(0.05f, 0.2f, kFrequency);
    rt.RunFrames(30, kDt);
    EXPECT_TRUE(shake.IsShaking()) << "the strong shake runs its second";
    rt.RunFrames(30, kDt);
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(camera->transform().localPosition(), Vector3{});
}

// The shipped first level on a notched phone, where the framing moves the camera.
class ShippedLevelShake : public ::testing::Test {
protected:
    // The members, the notched phone's screen size among them, are set up before this body runs,
    // and the device type is stored before a test loads the level.
    ShippedLevelShake() {
        engine::Debug::SetConsoleEcho(false);
        engine::PlayerPrefs::SetString("DeviceModelType", "iPhoneXLike");
        engine::InstallPresentation(rt);
    }

    engine::Transform& Camera() { return rt.activeScene().Find("Main Camera")->transform(); }
    engine::Rect Hud(const std::string& name) {
        return rt.activeScene().Find(name)->GetComponent<engine::RectTransform>()->ScreenRect();
    }
    // The frame lets the framing and the layout follow the new size before a test reads them.
    void Resize(int width, int height) {
        engine::Screen::SetResolution(width, height);
        rt.Frame(kDt);
    }

    testing_support::ScopedPrefs prefs;
    engine::LogCapture log;
    engine::Runtime rt{{.contentRoot = DUNMERE_CONTENT_DIR}};
    testing_support::ScopedScreen screen{1125, 2436};
};

TEST_F(ShippedLevelShake, ADeathShakesTheStageNotTheHudAndTheFramingKeepsTheCamera) {
    using Quillon::Dunmere::GameCore;
    ASSERT_TRUE(rt.LoadSceneNow("L01S01"));
    rt.RunFrames(static_cast<int>(3.2f / kDt), kDt);
    const Vector3 fitted = Camera().position();
    // A precondition: if the framing left the camera at height 0, returning there would not show
    // that the framing was kept.
    ASSERT_NE(fitted.y, 0.0f) << "a notched phone's framing moves the camera";
    const engine::Rect lives = Hud("LifeCount"), pause = Hud("PauseButton");

    GameCore::Instance()->CurrentPlayerInfo()->PlayerDead();
    bool shook = false;
    for (int i = 0; i < 6; ++i) {
        rt.Frame(kDt);
        // One moved frame out of the six is enough, since a swinging offset may pass through zero
        // on some of them.
        shook = shook || !(Camera().position() == fitted);
        EXPECT_EQ(Hud("LifeCount"), lives) << "the HUD is the screen's";
        EXPECT_EQ(Hud("PauseButton"), pause);
    }
    EXPECT_TRUE(shook);
    // With the six frames above this makes 36, or 0.6 s since the death, by which time the shake
    // must be over.
    rt.RunFrames(30, kDt);
    EXPECT_EQ(Camera().position(), fitted) << "back where the framing put it";

    // A phone turned during the next death's shake: once it ends, the camera is
    // where a fresh fit of the new shape puts it.
    rt.RunFrames(60, kDt);
    ASSERT_NE(GameCore::Instance()->CurrentPlayerInfo(), nullptr) << "respawned";
    GameCore::Instance()->CurrentPlayerInfo()->PlayerDead();
    rt.RunFrames(4, kDt);
    // The screen turns four frames into the shake, so the new fit is made while an offset is
    // applied.
    Resize(2436, 1125);
    rt.RunFrames(30, kDt);
    const Vector3 afterShake = Camera().position();
    // Turning the phone back and then over again makes both fits with no shake running. Equal
    // positions show that the interrupted shake left no offset behind in either shape.
    Resize(1125, 2436);
    EXPECT_EQ(Camera().position(), fitted);
    Resize(2436, 1125);
    EXPECT_EQ(Camera().position(), afterShake);
    for (const auto& line : log.lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
