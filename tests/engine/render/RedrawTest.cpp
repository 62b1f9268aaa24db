// A window frame is redrawn only where its drawing differs from the frame
// shown; whatever changed, the pixels must equal a whole redraw, and a still
// frame must compose nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Presentation.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/detail/DrawList.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/CaseName.h"
#include "support/UiScene.h"

namespace {

using engine::Color;
using engine::Sprite;
using engine::Vector3;

// A 200x400 screen with a few sprites, a turned one, a panel and a label.
struct Stage {
    engine::Runtime rt;
    testing_support::ScopedScreen screen{200, 400};
    // The stage owns both sprites and the renderers are handed plain pointers, so these must live
    // as long as frames are drawn.
    std::unique_ptr<Sprite> circle;
    // One red and one green texel, so the picture shows which way round the bar lies.
    std::unique_ptr<Sprite> bar =
        Sprite::FromPixels("bar", engine::PixelImage{2, 1, {0xFF0000FFu, 0xFF00FF00u}}, 1.0f);
    // Plain pointers to components in the runtime's scene, kept so that a change case can reach
    // them.
    engine::Camera* camera = nullptr;
    engine::SpriteRenderer* runner = nullptr;
    engine::SpriteRenderer* turned = nullptr;
    engine::Image* panel = nullptr;
    engine::Text* label = nullptr;

    Stage() {
        engine::Sprite::ShapeDef def;
        def.shape = engine::Sprite::Shape::Circle;
        circle = Sprite::FromShape("circle", def);
        rt.CreateEmptyScene("T");
        engine::InstallPresentation(rt);
        camera = rt.CreateGameObject("Camera")->AddComponent<engine::Camera>();
        camera->SetBackgroundColor({0, 0, 0.5f, 1});
        runner = Add("Runner", {-1, -2, 0}, circle.get());
        turned = Add("Turned", {1, 2, 0}, bar.get());
        turned->transform().SetLocalEulerAngles({0, 0, 30});
        Add("Still", {0, 0, 0}, circle.get());
        auto* canvas = testing_support::MakeCanvas(rt);
        auto* rect = testing_support::MakeRect(rt, canvas, "Panel", {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                                               {0, 100}, {500, 200});
        panel = rect->gameObject().AddComponent<engine::Image>();
        // Half transparent, so what lies beneath shows through: redrawing a part of the panel has
        // to lay the layers under it again as well.
        panel->SetColor({1, 1, 1, 0.5f});
        auto* text = testing_support::MakeRect(rt, canvas, "Label", {0, 1}, {1, 1}, {0.5f, 1},
                                               {0, -20}, {0, 200});
        label = text->gameObject().AddComponent<engine::Text>();
        label->SetText("12");
    }
    // Serves the constructor and also the case that adds sprites between frames.
    engine::SpriteRenderer* Add(const char* name, Vector3 at, Sprite* sprite) {
        auto* go = rt.CreateGameObject(name);
        go->transform().SetPosition(at);
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(sprite);
        r->SetColor({1, 0.8f, 0.2f, 1});
        return r;
    }
};

struct ChangeCase {
    const char* name;
    // Called with frame 0 to 5 before that frame runs, so the change already shows in the picture
    // compared.
    std::function<void(Stage&, int frame)> change;
};

class RedrawTest : public ::testing::TestWithParam<ChangeCase> {};

// Two headless backends of one size are compared pixel for pixel. The one installed in the module
// is drawn as the stage's frame runs and can build on its last picture; the other is drawn by the
// explicit call.
TEST_P(RedrawTest, EveryFrameEqualsAWholeRedraw) {
    Stage stage;
    auto& render = engine::RenderModule::Get();
    render.SetBackend(engine::RenderBackend::CreateHeadless(200, 400));
    auto whole = engine::RenderBackend::CreateHeadless(200, 400);
    for (int frame = 0; frame < 6; ++frame) {
        GetParam().change(stage, frame);
        stage.rt.Frame(1 / 60.0f);
        // Comes after the frame has run, so both backends show the same state of the scene.
        render.DrawFrame(*whole);
        EXPECT_EQ(render.backend()->Capture().pixels, whole->Capture().pixels) << "frame " << frame;
    }
    // The module is reached through a global accessor, so the backend is taken out again before
    // the stage goes away.
    render.SetBackend(nullptr);
}

// Each case stresses another kind of difference. The counter goes from 12 down to 7 and loses a
// digit at frame 3, when 12 - 3 = 9, so the old glyph must be wiped and not merely drawn over.
INSTANTIATE_TEST_SUITE_P(
    Changes, RedrawTest,
    ::testing::Values(ChangeCase{"NothingMoves", [](Stage&, int) {}},
                      ChangeCase{"ASpriteRuns",
                                 [](Stage& s, int f) {
                                     // Moves by 0.37 units a frame, from -1 to 0.85.
                                     s.runner->transform().SetPosition({-1 + 0.37f * f, -2, 0});
                                 }},
                      ChangeCase{
                          "ATurnedBitmapTurns",
                          [](Stage& s, int f) {
                              s.turned->transform().SetLocalEulerAngles({0, 0, 30.0f + 11 * f});
                          }},
                      ChangeCase{"SpritesComeAndGo",
                                 [](Stage& s, int f) {
                                     // Sprites arrive at frames 0, 2 and 4 and the runner goes at
                                     // frame 3, so no frame both adds and removes. Nothing in this
                                     // case uses the runner after that.
                                     if (f % 2 == 0)
                                         s.Add("New", {0.3f * f - 1, 1, 0}, s.circle.get());
                                     if (f == 3) engine::Destroy(&s.runner->gameObject());
                                 }},
                      ChangeCase{"APanelFades",
                                 [](Stage& s, int f) {
                                     // Starts at alpha 0, where the panel adds nothing to the
                                     // picture, and ends at 0.75.
                                     s.panel->SetColor({1, 1, 1, 0.15f * f});
                                 }},
                      ChangeCase{"ACounterCounts",
                                 [](Stage& s, int f) { s.label->SetText(std::to_string(12 - f)); }},
                      ChangeCase{"TheBackgroundChanges",
                                 [](Stage& s, int f) {
                                     s.camera->SetBackgroundColor({0.1f * f, 0, 0.5f, 1});
                                 }}),
    testing_support::CaseName{});

// The boxes to redraw, straight from two recorded lists.
class ChangedBoxesTest : public ::testing::Test {
protected:
    using Box = engine::detail::FrameBuffer::Box;
    engine::detail::Texture dot = Dot();

    static engine::detail::Texture Dot() {
        auto t = engine::detail::Texture::CoverageOf(
            engine::PixelImage{4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu)});
        // A fixed serial on the one shared texture, so two recorded lists differ by what was drawn
        // and where, not by the texture.
        t.serial = 1;
        return t;
    }
    // Records the dots in the order given over a fixed background, so lists made here can differ
    // in their dots but not in their clear colour.
    engine::detail::DrawList Frame(std::initializer_list<std::pair<int, int>> dots) {
        engine::detail::DrawList list;
        list.Clear(0x000080u);
        for (auto [x, y] : dots) list.Draw(dot, {0, 0, 4, 4}, x, y, {});
        return list;
    }
    // True if a single box contains b entirely, shared edges included. A b covered by two boxes
    // together does not count, and an empty list holds nothing.
    static bool Holds(const std::vector<Box>& boxes, Box b) {
        for (const Box& o : boxes)
            if (o.x <= b.x && o.y <= b.y && o.x + o.width >= b.x + b.width &&
                o.y + o.height >= b.y + b.height)
                return true;
        return false;
    }
};

TEST_F(ChangedBoxesTest, AnEqualFrameChangesNothing) {
    // The two lists are recorded separately, so they must compare equal by content.
    EXPECT_TRUE(
        Frame({{10, 10}, {50, 50}}).ChangedSince(Frame({{10, 10}, {50, 50}}), 200, 400).empty());
}

TEST_F(ChangedBoxesTest, AMovedDotRedrawsWhereItWasAndWhereItIs) {
    // The second dot moves 10 pixels, more than its width of 4, so its old and new places do not
    // overlap and both need redrawing.
    auto boxes = Frame({{10, 10}, {60, 300}}).ChangedSince(Frame({{10, 10}, {50, 300}}), 200, 400);
    EXPECT_TRUE(Holds(boxes, {50, 300, 4, 4}));
    EXPECT_TRUE(Holds(boxes, {60, 300, 4, 4}));
    EXPECT_FALSE(Holds(boxes, {10, 10, 4, 4})) << "the dot that stayed is left alone";
}

TEST_F(ChangedBoxesTest, ADotThatCameRedrawsOnlyThere) {
    // The new dot is recorded between the two old ones, which pushes (50, 50) from second place to
    // third. Matching the lists place by place would report that dot too, so a single box shows
    // that the shift was recognised.
    auto boxes =
        Frame({{10, 10}, {90, 90}, {50, 50}}).ChangedSince(Frame({{10, 10}, {50, 50}}), 200, 400);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(Holds(boxes, {90, 90, 4, 4}));
    EXPECT_FALSE(Holds(boxes, {10, 10, 4, 4}));
}

TEST_F(ChangedBoxesTest, ANewBackgroundRedrawsTheWholeFrame) {
    // Neither list holds a draw, so the clear colour is the sole difference and the one box must
    // span the full 200x400 passed in.
    engine::detail::DrawList red;
    red.Clear(0x800000u);
    auto boxes = red.ChangedSince(Frame({}), 200, 400);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(Holds(boxes, {0, 0, 200, 400}));
}

}  // namespace
