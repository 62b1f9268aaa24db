// The shipped flag marker planted in the first level of each chapter, drawn as a
// player sees it: it stands in front of the runner it was planted at, and its
// cloth stands out from the chapter's sky.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Presentation.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/FlagManager.h"
#include "game/level/GameCore.h"
#include "game/player/PlayerInfoManager.h"
#include "support/CaseName.h"
#include "support/Pixels.h"
#include "support/ScopedPrefs.h"
#include "support/UiScene.h"

using namespace Quillon::Dunmere;
using testing_support::Rgb;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWidth = 1080, kHeight = 1920;

struct ChapterCase {
    const char* name;
    const char* scene;
};

// Relative luminance and contrast ratio as the web's accessibility rules define them.
float Luminance(Rgb c) {
    auto channel = [](int v) {
        const float s = static_cast<float>(v) / 255.0f;
        return s <= 0.03928f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float Contrast(Rgb a, Rgb b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Rgb RgbOf(const engine::Color& c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

bool Near(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= 4 && std::abs(a.g - b.g) <= 4 && std::abs(a.b - b.b) <= 4;
}

std::string Show(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

class FlagMarkerLookTest : public ::testing::TestWithParam<ChapterCase> {
protected:
    FlagMarkerLookTest() {
        engine::Debug::SetConsoleEcho(false);
        engine::InstallPresentation(rt);
    }

    // The screen pixel, y up, of a point in the world.
    Rgb PixelOfWorld(const engine::PixelImage& img, engine::Vector3 world) const {
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(std::floor(s.x));
        const int y = kHeight - 1 - static_cast<int>(std::floor(s.y));
        return testing_support::PixelAt(img, x, y);
    }
    engine::Vector3 Part(const char* name) const {
        return marker->transform().Find(name)->position();
    }

    testing_support::ScopedScreen screen{kWidth, kHeight};
    testing_support::ScopedPrefs prefs;
    engine::LogCapture log;
    engine::Runtime rt{{.contentRoot = DUNMERE_CONTENT_DIR}};
    engine::Camera* camera = nullptr;
    engine::GameObject* marker = nullptr;
};

TEST_P(FlagMarkerLookTest, APlantedFlagStandsInFrontOfTheRunnerAndOutOfTheSky) {
    ASSERT_TRUE(rt.LoadSceneNow(GetParam().scene));
    GameCore* core = GameCore::Instance();
    ASSERT_NE(core, nullptr);
    // The player comes 2 s after the stage and waits in Idle for the first tap.
    for (int i = 0; i < 300 && !core->CurrentPlayerInfo(); ++i) rt.RunFrames(1, kDt);
    ASSERT_NE(core->CurrentPlayerInfo(), nullptr);
    rt.RunFrames(30, kDt);
    FlagManager::Instance()->SetFlag();
    rt.RunFrames(1, kDt);
    marker = FlagManager::Instance()->CurrentFlagObject();
    ASSERT_NE(marker, nullptr);
    camera = rt.activeScene().Find("Main Camera")->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);

    std::unique_ptr<engine::RenderBackend> target =
        engine::RenderBackend::CreateHeadless(kWidth, kHeight);
    engine::RenderModule::Get().DrawFrame(*target);
    const engine::PixelImage img = target->Capture();

    const Rgb pole = RgbOf(marker->transform()
                               .Find("Pole")
                               ->gameObject()
                               .GetComponent<engine::SpriteRenderer>()
                               ->color());
    const Rgb cloth = RgbOf(marker->transform()
                                .Find("Cloth")
                                ->gameObject()
                                .GetComponent<engine::SpriteRenderer>()
                                ->color());
    const engine::Vector3 runner = core->CurrentPlayer()->transform().position();
    // The pole crosses the runner's middle: there the flag, not the runner, shows.
    EXPECT_TRUE(Near(PixelOfWorld(img, runner), pole))
        << "at the runner's centre " << Show(PixelOfWorld(img, runner)) << ", the pole is "
        << Show(pole);
    EXPECT_TRUE(Near(PixelOfWorld(img, Part("Cloth")), cloth))
        << Show(PixelOfWorld(img, Part("Cloth")));
    // The runner itself still shows beside the pole.
    const Rgb beside = PixelOfWorld(img, runner + engine::Vector3{-0.3f, 0, 0});
    EXPECT_FALSE(Near(beside, pole)) << Show(beside);

    // The sky right above the cloth, where nothing of the flag is drawn.
    const Rgb sky = PixelOfWorld(img, Part("Cloth") + engine::Vector3{0, 0.9f, 0});
    EXPECT_GE(Contrast(cloth, sky), 4.5f) << "cloth " << Show(cloth) << " on " << Show(sky);
    EXPECT_GE(Contrast(pole, sky), 4.5f) << "pole " << Show(pole) << " on " << Show(sky);
    for (const auto& line : log.lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Chapters, FlagMarkerLookTest,
                         ::testing::Values(ChapterCase{"Chapter1", "L01S01"},
                                           ChapterCase{"Chapter2", "L02S01"},
                                           ChapterCase{"Chapter3", "L03S01"},
                                           ChapterCase{"Chapter4", "L04S01"}),
                         testing_support::CaseName());

}  // namespace
