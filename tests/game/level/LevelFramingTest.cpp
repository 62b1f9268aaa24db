// The shipped first level on the screens players have, from a 16:9 desktop to a
// 9:21 phone, with and without a notch: the HUD's counters and pause button sit
// on screen, clear of what the device keeps, and never over the playfield.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/Presentation.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "support/CaseName.h"
#include "support/ScopedPrefs.h"
#include "support/UiScene.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Every level's map is an 18 x 32 unit frame around the origin whose top 3.5 units and
// bottom unit are ground: the playfield is what lies between its walls.
constexpr float kPlayLeft = -8, kPlayRight = 8, kPlayBottom = -15, kPlayTop = 12.5f;

struct ShapeCase {
    const char* name;
    int width, height;
    const char* profile;
    engine::SafeAreaInsets safeArea;
};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

std::string Show(const engine::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + ")";
}

class LevelFramingTest : public ::testing::TestWithParam<ShapeCase> {
protected:
    LevelFramingTest() : screen(GetParam().width, GetParam().height) {
        engine::Debug::SetConsoleEcho(false);
        engine::Screen::SetSafeArea(GetParam().safeArea);
        engine::PlayerPrefs::SetString("DeviceModelType", GetParam().profile);
        engine::InstallPresentation(rt);
    }

    // What a HUD element covers on screen: its own rectangle and its children's.
    engine::Rect Covered(const std::string& name) {
        engine::GameObject* o = rt.activeScene().Find(name);
        if (!o) {
            ADD_FAILURE() << "no " << name << " in the level";
            return {};
        }
        engine::Rect r = o->GetComponent<engine::RectTransform>()->ScreenRect();
        for (auto* child : o->GetComponentsInChildren<engine::RectTransform>(false)) {
            const engine::Rect c = child->ScreenRect();
            const float x0 = std::min(r.xMin(), c.xMin()), y0 = std::min(r.yMin(), c.yMin());
            const float x1 = std::max(r.xMax(), c.xMax()), y1 = std::max(r.yMax(), c.yMax());
            r = {x0, y0, x1 - x0, y1 - y0};
        }
        return r;
    }

    engine::Rect Playfield() {
        auto* camera = rt.activeScene().Find("Main Camera")->GetComponent<engine::Camera>();
        const engine::Vector3 a = camera->WorldToScreenPoint({kPlayLeft, kPlayBottom, 0});
        const engine::Vector3 b = camera->WorldToScreenPoint({kPlayRight, kPlayTop, 0});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }

    testing_support::ScopedPrefs prefs;
    engine::LogCapture log;
    engine::Runtime rt{{.contentRoot = DUNMERE_CONTENT_DIR}};
    testing_support::ScopedScreen screen;
};

TEST_P(LevelFramingTest, TheHudStaysOnScreenClearOfTheNotchAndOffThePlayfield) {
    const ShapeCase& c = GetParam();
    ASSERT_TRUE(rt.LoadSceneNow("L01S01"));
    // The pause button comes 0.75 s after the player, who comes 2 s after the stage.
    rt.RunFrames(static_cast<int>(3.2f / kDt), kDt);
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    const engine::SafeAreaInsets& kept = c.safeArea;
    // Screen pixels, y up: what the device leaves to the game.
    const engine::Rect usable{static_cast<float>(kept.left), static_cast<float>(kept.bottom),
                              w - kept.left - kept.right, h - kept.top - kept.bottom};
    const engine::Rect play = Playfield();
    EXPECT_GE(play.xMin(), usable.xMin() - 0.5f) << Show(play);
    EXPECT_LE(play.xMax(), usable.xMax() + 0.5f) << Show(play);
    EXPECT_GE(play.yMin(), usable.yMin() - 0.5f) << Show(play);
    EXPECT_LE(play.yMax(), usable.yMax() + 0.5f) << Show(play);
    const std::vector<const char*> hudParts = {"LifeCount", "FlagCount", "OrbCount", "PauseButton"};
    for (const char* name : hudParts) {
        const engine::Rect hud = Covered(name);
        EXPECT_FALSE(Overlap(hud, play))
            << name << " " << Show(hud) << " over the playfield " << Show(play);
        EXPECT_GE(hud.xMin(), usable.xMin()) << name << " " << Show(hud);
        EXPECT_LE(hud.xMax(), usable.xMax()) << name << " " << Show(hud);
        EXPECT_LE(hud.yMax(), usable.yMax()) << name << " under the notch: " << Show(hud);
        // Beside the stage, not in a far corner of a wide screen.
        EXPECT_GE(hud.xMin(), play.xMin() - play.width * 0.1f) << name << " " << Show(hud);
        EXPECT_LE(hud.xMax(), play.xMax() + play.width * 0.1f) << name << " " << Show(hud);
    }
    // Side by side in the band, each clear of the next (the orb count's box holds
    // two-digit totals, UIHudCounterTest checks).
    for (size_t i = 0; i < hudParts.size(); ++i)
        for (size_t j = i + 1; j < hudParts.size(); ++j)
            EXPECT_FALSE(Overlap(Covered(hudParts[i]), Covered(hudParts[j])))
                << hudParts[i] << " " << Show(Covered(hudParts[i])) << " over " << hudParts[j]
                << " " << Show(Covered(hudParts[j]));
    for (const auto& line : log.lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// The completed menu's account of the rank stands between the rank letter and
// the buttons, on screen and clear of both, whatever the screen's shape.
TEST_P(LevelFramingTest, TheCompletedMenusAccountSitsClearOfTheRankAndTheButtons) {
    const ShapeCase& c = GetParam();
    ASSERT_TRUE(rt.LoadSceneNow("L01S01"));
    rt.RunFrames(static_cast<int>(3.2f / kDt), kDt);
    engine::GameObject* menu = rt.activeScene().Find("CompletedMenu");
    ASSERT_NE(menu, nullptr);
    menu->SetActive(true);
    rt.RunFrames(60, kDt);  // past the opening's pop, in unscaled time
    auto in = [&](const std::string& name) {
        engine::Transform* window = menu->transform().Find("Window");
        engine::Transform* part = window ? window->Find(name) : nullptr;
        EXPECT_NE(part, nullptr) << name;
        return part ? part->gameObject().GetComponent<engine::RectTransform>()->ScreenRect()
                    : engine::Rect{};
    };
    const engine::Rect account = in("Result");
    const engine::Rect screen{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
    EXPECT_GE(account.yMin(), screen.yMin()) << Show(account);
    EXPECT_LE(account.yMax(), screen.yMax()) << Show(account);
    for (const char* other : {"RankText", "NextLevelButton", "RetryButton", "QuitButton"})
        EXPECT_FALSE(Overlap(account, in(other)))
            << "the account " << Show(account) << " over " << other << " " << Show(in(other));
    EXPECT_GE(in("QuitButton").yMin(), screen.yMin()) << Show(in("QuitButton"));
    EXPECT_LE(in("Title").yMax(), screen.yMax()) << Show(in("Title"));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LevelFramingTest,
    ::testing::Values(
        ShapeCase{"Phone9by16", 1080, 1920, "Others", {}},
        ShapeCase{"Phone9by19_5", 1080, 2340, "Others", {}},
        ShapeCase{"NotchedPhone", 1170, 2532, "iPhoneXLike", {}},
        ShapeCase{"NotchedPhoneWithItsSafeArea", 1170, 2532, "iPhoneXLike", {141, 0, 102, 0}},
        ShapeCase{"Phone9by21", 1080, 2520, "Others", {}},
        ShapeCase{"Tablet3by4", 1536, 2048, "Others", {}},
        ShapeCase{"Desktop16by9", 1920, 1080, "Others", {}},
        ShapeCase{"Phone9by16WithACutOut", 1080, 1920, "Others", {90, 0, 0, 0}}),
    testing_support::CaseName());

}  // namespace
