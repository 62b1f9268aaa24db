#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/Device.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/audio/TapticCore.h"
#include "game/player/PlayerInfoManager.h"
#include "support/PlayerWorld.h"
#include "support/ScopedPrefs.h"

using engine::Vector2;
using Quillon::Dunmere::PlayerInfoManager;
using Quillon::Dunmere::PlayerMoveController;
using Quillon::Dunmere::TapticCore;
using testing_support::PlayerWorld;
using States = PlayerMoveController::States;

namespace {

// The small player stage with what a level adds around it: the screen, the
// level camera at the origin, and haptics on a device that takes them.
struct LevelStage {
    LevelStage(int width, int height, float cameraSize) {
        engine::PlayerPrefs::SetInt("TapticSupported", 1);
        engine::Screen::SetResolution(width, height);
        w.Rt().CreateGameObject("Haptics")->AddComponent<TapticCore>();
        engine::GameObject* camera = w.Rt().CreateGameObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition(engine::Vector3{0, 0, -10});
        camera->AddComponent<engine::Camera>()->SetOrthographicSize(cameraSize);
    }
    ~LevelStage() {
        engine::Screen::SetResolution(engine::Screen::kDefaultWidth,
                                      engine::Screen::kDefaultHeight);
    }
    // A player at `start` whose deaths are counted, entering `state` at `speed`.
    void Launch(Vector2 start, float speed, States state) {
        auto& p = w.IdlePlayer(start);
        p.GetComponent<PlayerInfoManager>()->PlayerDeadAction.Add(&p, [this] {
            ++deaths;
            diedAt = w.PlayerPosition();
        });
        p.SetCurrentMoveSpeed(speed);
        p.SetCurrentState(state);
    }
    // Steps until the death; the first place the player stood outside `half`.
    Vector2 FlyOut(Vector2 half) {
        bool crossed = false;
        Vector2 crossing{0, 0};
        for (int i = 0; i < 600 && deaths == 0; ++i) {
            w.Steps(1);
            Vector2 p = w.PlayerPosition();
            if (!crossed && (std::fabs(p.x) > half.x || std::fabs(p.y) > half.y)) {
                crossed = true;
                crossing = p;
            }
        }
        return crossing;
    }
    engine::GameObject* Burst() { return w.Rt().activeScene().Find("PlayerDead"); }

    PlayerWorld w;
    int deaths = 0;
    Vector2 diedAt{0, 0};
};

TEST(LevelAreaDeath, TheBurstIsOnScreenWhereThePlayerLeftTheView) {
    struct Case {
        const char* name;
        int width, height;
        float cameraSize;
        Vector2 start;
        float speed;
        // Where the burst must be; NAN on an axis takes it from where the
        // player left the view.
        float x, y;
    };
    const Case cases[] = {
        {"straight down", 1080, 1920, 16, {3, 0}, 0, 3, -15.25f},
        {"off the right edge", 1080, 1920, 16, {6, 2}, 6, 8.25f, NAN},
        {"off the left edge", 1080, 1920, 16, {-6, 2}, -6, -8.25f, NAN},
        // A tall phone sees past the bottom of the level: the player dies in
        // sight, and the burst is where it is.
        {"in sight on a tall screen", 1080, 2340, 19.5f, {3, 0}, 0, 3, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ScopedPrefs prefs;
        engine::LogCapture log;
        LevelStage stage(c.width, c.height, c.cameraSize);
        float halfHeight = c.cameraSize;
        float halfWidth = halfHeight * c.width / c.height;
        // A jump with no force: the player flies and falls away.
        stage.Launch(c.start, c.speed, States::Jump);
        Vector2 crossing = stage.FlyOut({halfWidth, halfHeight});
        ASSERT_EQ(stage.deaths, 1);
        engine::GameObject* burst = stage.Burst();
        ASSERT_NE(burst, nullptr) << "the death shows its burst";
        Vector2 at = burst->transform().position();
        if (std::isnan(c.y) && c.height > 1920) {
            EXPECT_NEAR(at.y, stage.diedAt.y, 1e-3f) << "a death in sight stays where it is";
            EXPECT_LT(at.y, -16.4f) << "past the level's bottom edge";
        } else if (std::isnan(c.y)) {
            EXPECT_NEAR(at.y, crossing.y, 0.05f) << "the height at which it left";
        } else {
            EXPECT_NEAR(at.y, c.y, 1e-3f);
        }
        EXPECT_NEAR(at.x, c.x, 1e-3f);
        EXPECT_LE(std::fabs(at.x), halfWidth) << "on screen";
        EXPECT_LE(std::fabs(at.y), halfHeight) << "on screen";
        // Seen, not felt: only what the game's effects name plays a haptic.
        EXPECT_EQ(log.Count("Heavy", engine::LogLevel::Info), 0);
        stage.w.Steps(40);
        EXPECT_EQ(stage.deaths, 1) << "one death per departure";
    }
}

// A floor that ends over a drop, its underside on the level's bottom edge as
// the drawn levels' floors are: the runner follows the floor round its end and
// under it. Running along the outside of the level is out of it, and dies on
// screen rather than circling the level unseen.
TEST(LevelAreaDeath, RunningRoundTheOutsideOfTheLevelsEdgeIsOut) {
    testing_support::ScopedPrefs prefs;
    LevelStage stage(1080, 1920, 16);
    stage.w.Box("Floor", {-4, -15.25f}, {10, 1.5f});
    stage.Launch({-6, -14}, 6, States::Move);
    ASSERT_GT(stage.w.StepUntil([&] { return stage.deaths > 0; }, 300), 0)
        << "still alive at " << stage.w.PlayerPosition().x << ", " << stage.w.PlayerPosition().y;
    EXPECT_GT(stage.diedAt.x, 0.5f) << "it went down the floor's far end";
    EXPECT_LT(stage.diedAt.x, 1.6f) << "and died as it slipped under, not later";
    engine::GameObject* burst = stage.Burst();
    ASSERT_NE(burst, nullptr);
    EXPECT_NEAR(burst->transform().position().y, -15.25f, 1e-3f) << "on screen, above the edge";
}

TEST(LevelAreaDeath, ADeathColliderStillBurstsAtThePlayerAndPlaysNoHapticOfItsOwn) {
    testing_support::ScopedPrefs prefs;
    engine::LogCapture log;
    LevelStage stage(1080, 1920, 16);
    stage.w.Box("Floor", {0, -1}, {18, 1});
    stage.w.Box("Spikes", {-2, 0}, {0.5f, 1}, "DeathCollider", "StageObject", true);
    stage.Launch({-5, 0}, 6, States::Move);
    ASSERT_GT(stage.w.StepUntil([&] { return stage.deaths > 0; }, 150), 0);
    engine::GameObject* burst = stage.Burst();
    ASSERT_NE(burst, nullptr);
    Vector2 at = burst->transform().position();
    EXPECT_NEAR(Vector2::Distance(at, stage.diedAt), 0.0f, 1e-3f);
    EXPECT_EQ(log.Count("Heavy", engine::LogLevel::Info), 0);
}

}  // namespace
