// One frame of a busy screen on the software renderer at the design size:
// 200 world sprites, 50 UI elements and 5 texts at 1080x1920.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Presentation.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Callers pass the canvas transform as parent and add an Image or Text to the returned rect's
// object.
engine::RectTransform* Rect(engine::Runtime& rt, engine::Transform* parent, engine::Vector2 at,
                            engine::Vector2 size) {
    auto* r = rt.CreateGameObject("UI", parent)->AddComponent<engine::RectTransform>();
    r->SetAnchoredPosition(at);
    r->SetSizeDelta(size);
    return r;
}

// Builds the whole test screen in its constructor, outside the timed loop. The sprites vector owns
// the shapes, while renderers and images receive raw pointers into it, so the Scene has to outlive
// the drawing.
struct Scene {
    engine::Runtime rt;
    std::vector<std::unique_ptr<engine::Sprite>> sprites;

    explicit Scene(bool withSprites = true, bool ui = true, bool texts = true) {
        // Same size as the headless target in RunFrames; change both together.
        engine::Screen::SetResolution(1080, 1920);
        rt.CreateEmptyScene("Bench");
        engine::InstallPresentation(rt);
        rt.CreateGameObject("Camera")->AddComponent<engine::Camera>();
        const engine::Sprite::Shape shapes[] = {
            engine::Sprite::Shape::Circle, engine::Sprite::Shape::RoundedRectangle,
            engine::Sprite::Shape::Polygon, engine::Sprite::Shape::Ring};
        // The order of shapes fixes the indices used below: sprites[1] is the rounded rectangle
        // that the UI images take.
        for (auto shape : shapes) {
            engine::Sprite::ShapeDef def;
            def.shape = shape;
            sprites.push_back(engine::Sprite::FromShape("s", def));
        }
        for (int i = 0; i < (withSprites ? 200 : 0); ++i) {
            auto* go = rt.CreateGameObject("Sprite");
            // A grid of 20 columns and 10 rows. For i = 57 the column is 17 and the row 2, which
            // gives x = -2.5 + 4.42 = 1.92 and y = -4.5 + 1.8 = -2.7.
            go->transform().SetPosition({-2.5f + (i % 20) * 0.26f, -4.5f + (i / 20) * 0.9f, 0});
            go->transform().SetLocalScale({0.4f, 0.4f, 1});
            // Every third sprite is turned, so the frame mixes rotated and upright drawing.
            go->transform().SetLocalEulerAngles({0, 0, i % 3 == 0 ? 20.0f : 0.0f});
            auto* r = go->AddComponent<engine::SpriteRenderer>();
            // Neighbours in a row get different shapes, and the modulus must match the four
            // entries made above.
            r->SetSprite(sprites[i % 4].get());
            r->SetColor({0.3f + (i % 7) * 0.1f, 0.5f, 0.8f, 1});
        }
        auto* canvas = rt.CreateGameObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        for (int i = 0; i < (ui ? 50 : 0); ++i) {
            // Ten columns by five rows. For i = 23 the column is 3 and the row 2, so the position
            // is (-150, -300). Steps of 100 by 150 leave gaps of 10 and 30 between the 90 by 120
            // boxes.
            auto* r = Rect(rt, &canvas->transform(),
                           {-450.0f + (i % 10) * 100, -600.0f + (i / 10) * 150}, {90, 120});
            auto* image = r->gameObject().AddComponent<engine::Image>();
            // Odd images use the rounded rectangle, even ones have no sprite, so both cases are
            // drawn.
            image->SetSprite(i % 2 ? sprites[1].get() : nullptr);
            image->SetColor({1, 1, 1, 0.8f});
        }
        const char* lines[] = {"Run, jump and reach the goal!", "奔跑、跳躍，抵達終點！",
                               "奔跑、跳跃，到达终点！", "走って、跳んで、ゴールを目指せ！",
                               "달리고 점프해서 골에 도착하세요!"};
        // The count must not exceed the entries in lines. The five strings cover Latin, Chinese,
        // Japanese and Korean glyphs.
        for (int i = 0; i < (texts ? 5 : 0); ++i) {
            auto* r = Rect(rt, &canvas->transform(), {0, 400.0f + i * 90}, {1000, 80});
            r->gameObject().AddComponent<engine::Text>()->SetText(lines[i]);
        }
        // Runs one step of the scene here, so its cost stays out of the measurement.
        rt.Frame(1 / 60.f);
    }
};

// The scene's runtime is the current one, which the module comes from.
void RunFrames(benchmark::State& state, Scene&) {
    auto target = engine::RenderBackend::CreateHeadless(1080, 1920);
    engine::RenderModule& module = engine::RenderModule::Get();
    module.DrawFrame(*target);  // warm the texture and glyph caches
    for (auto _ : state) {
        module.DrawFrame(*target);
        benchmark::ClobberMemory();
    }
    state.counters["draw_calls"] = module.lastDrawCalls();
}

void BM_RenderFrame1080x1920(benchmark::State& state) {
    Scene scene;
    RunFrames(state, scene);
}

// The parts alone, to see where a frame goes.
void BM_PartsAlone(benchmark::State& state) {
    // Part 0 turns all three flags off, leaving the camera and an empty canvas as the baseline for
    // the other parts.
    int part = static_cast<int>(state.range(0));
    Scene scene(part == 1, part == 2, part == 3);
    RunFrames(state, scene);
}

// The window's way: the frame kept from the last one and redrawn only where
// the drawing differs; still, or with one sprite moving across.
void BM_WindowRedraw(benchmark::State& state) {
    Scene scene;
    engine::RenderModule& module = engine::RenderModule::Get();
    module.SetBackend(engine::RenderBackend::CreateHeadless(1080, 1920));
    engine::Transform* moving =
        state.range(0) == 1 ? &scene.rt.activeScene().Find("Sprite")->transform() : nullptr;
    scene.rt.Frame(1 / 60.f);
    float x = 0;
    for (auto _ : state) {
        if (moving) moving->SetPosition({-2.5f + (x += 0.01f), 0, 0});
        module.Render();
        benchmark::ClobberMemory();
    }
    module.SetBackend(nullptr);
}
BENCHMARK(BM_WindowRedraw)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("still|oneMoving")
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PartsAlone)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->ArgName("clear|sprites|ui|texts")
    ->Unit(benchmark::kMillisecond);
// Joining and leaving the drawn world: one object holding N sprite renderers
// made, given a frame and destroyed, as a scene of that many loads and unloads.
// Each renderer joins and leaves the world's list; that must not cost the list's length.
void BM_SpritesJoinAndLeave(benchmark::State& state) {
    engine::Runtime rt;
    rt.CreateEmptyScene("Bench");
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::GameObject* o = rt.CreateGameObject("Sprites");
        for (int i = 0; i < n; ++i) o->AddComponent<engine::SpriteRenderer>();
        rt.Frame(1 / 60.f);
        engine::Destroy(o);
        rt.Frame(1 / 60.f);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SpritesJoinAndLeave)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RenderFrame1080x1920)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
