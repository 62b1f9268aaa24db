/*
 * Keeps a list of canvases and paints the root ones when the renderer calls DrawScreen.
 * RootCanvases filters and sorts the list, each canvas hands over its graphics in drawing order,
 * and images and texts become quads and glyphs for the ScreenPainter. Canvases join and leave as
 * they are enabled and disabled, and EndFrame sweeps out entries whose canvas has gone.
 */
#include "engine/ui/CanvasPass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/FontFaces.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ScreenPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine {

namespace {

// The root of the determinant is the geometric mean of the two axis scales: scaling x by 2 and y
// by 8 gives 4. A mirrored matrix has a negative determinant, so without fabs the result would be
// NaN.
float MatrixScale(const Matrix2D& m) {
    return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

void FitAspect(const Sprite& sprite, Quad& q) {
    Vector2 s = sprite.size();
    if (s.x <= 0 || s.y <= 0 || q.width <= 0 || q.height <= 0) return;
    float aspect = s.x / s.y;
    // Shrinks the side that is too long and centres the result: a square sprite in a 200 by 100
    // quad gets width 100 and x moves by 50.
    if (q.width / q.height > aspect) {
        float w = q.height * aspect;
        q.x += (q.width - w) * 0.5f;
        q.width = w;
    } else {
        float h = q.width / aspect;
        q.y += (q.height - h) * 0.5f;
        q.height = h;
    }
}

// Crops a linear fill; the texture keeps the full rectangle's size, so shapes are not squashed.
void CropLinear(const Image& image, Quad& q) {
    float f = image.fillAmount();
    bool fromEnd = image.fillOrigin() == 1;
    if (image.fillMethod() == Image::FillMethod::Horizontal) {
        if (fromEnd) {
            // At f = 0.25 on a quad 200 wide, a fill from the end moves x by 150 and starts u at
            // 0.75. The move needs the full width, so it comes before the width is cut.
            q.x += q.width * (1 - f);
            q.u0 = 1 - f;
        } else {
            q.u1 = f;
        }
        q.width *= f;
    } else {
        if (fromEnd) {
            // v grows downwards while y grows upwards, so a fill from the top trims v1 and one
            // from the bottom trims v0.
            q.y += q.height * (1 - f);
            q.v1 = f;
        } else {
            q.v0 = 1 - f;
        }
        q.height *= f;
    }
}

void DrawImage(ScreenPainter& painter, const Image& image) {
    RectTransform* rt = image.rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Quad q;
    q.x = r.x;
    q.y = r.y;
    q.width = r.width;
    q.height = r.height;
    q.toScreen = rt->LocalToScreen();
    if (image.sprite() && image.preserveAspect()) FitAspect(*image.sprite(), q);
    // Measured after the aspect fit but before CropLinear, which would otherwise shrink it along
    // with the fill.
    q.rasterSize = ScreenPainter::ScreenSize(q);
    float unitPixels = MatrixScale(q.toScreen);
    Color color = image.DrawColor();
    if (image.type() == Image::Type::Filled && image.fillMethod() == Image::FillMethod::Radial360) {
        painter.DrawRadial(image.sprite(), q, color, unitPixels, image.fillAmount(),
                           image.fillOrigin(), image.fillClockwise());
        return;
    }
    if (image.type() == Image::Type::Filled) {
        if (image.fillAmount() <= 0) return;
        CropLinear(image, q);
    }
    painter.DrawSprite(image.sprite(), q, color, unitPixels);
}

void DrawText(ScreenPainter& painter, const Text& text) {
    RectTransform* rt = text.rectTransform();
    if (!rt || text.text().empty()) return;
    FontFaces& faces = FontFaces::Get();
    if (!faces.Available()) return;
    Color color = text.DrawColor();
    if (color.a <= 0) return;
    Rect box = rt->ScreenRect();
    int face = Fonts::FaceIndex(text.ResolvedRegion());
    // The size is fixed in whole screen pixels, at least 1, and used for both layout and drawing
    // so that they agree: font size 20 at scale 1.5 gives 30.
    int px = std::max(
        1, static_cast<int>(std::lround(text.fontSize() * MatrixScale(rt->LocalToScreen()))));
    auto advance = [&](char32_t ch) { return faces.Advance(face, px, ch); };
    const Fonts::TextBlock block = Fonts::Layout(text.text(), text.ResolvedRegion(), px, box.width,
                                                 text.wrap(), text.lineSpacing());
    const std::vector<TextLayout::Line>& lines = block.lines;
    const float lineHeight = block.lineHeight;
    const float blockHeight = block.height;
    int a = static_cast<int>(text.alignment());
    int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float top = row == 0   ? box.yMax()
                : row == 1 ? box.center().y + blockHeight * 0.5f
                           : box.yMin() + blockHeight;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLayout::Line& line = lines[i];
        float x = column == 0   ? box.xMin()
                  : column == 1 ? box.center().x - line.width * 0.5f
                                : box.xMax() - line.width;
        float y = std::round(top - lineHeight * i);
        x = std::round(x);
        for (char32_t ch : line.chars) {
            painter.DrawGlyph(face, px, ch, x, y, color);
            x += advance(ch);
        }
    }
}

void DrawCanvas(ScreenPainter& painter, Canvas& canvas) {
    std::vector<Graphic*> graphics;
    canvas.CollectGraphics(graphics);
    for (Graphic* g : graphics) {
        if (auto* image = dynamic_cast<Image*>(g))
            DrawImage(painter, *image);
        else if (auto* text = dynamic_cast<Text*>(g))
            DrawText(painter, *text);
    }
}

}  // namespace

CanvasPass& CanvasPass::Get() {
    Runtime* rt = Runtime::Current();
    // Later calls end here, so the pass is handed to the renderer only when it is created.
    if (CanvasPass* pass = rt->GetModule<CanvasPass>()) return *pass;
    // The render module first, so that it is there (and drawing) as long as the pass.
    RenderModule& render = RenderModule::Get();
    CanvasPass& pass = rt->GetOrAddModule<CanvasPass>();
    render.AddScreenPass(&pass);
    return pass;
}

void CanvasPass::AddCanvas(Canvas* canvas) {
    // A canvas added twice keeps its first place; one that was removed and comes back gets a new,
    // higher order number.
    for (const Entry& e : _canvases)
        if (e.canvas == canvas) return;
    _canvases.push_back({canvas, _nextOrder++});
}

void CanvasPass::RemoveCanvas(Canvas* canvas) {
    std::erase_if(_canvases, [canvas](const Entry& e) { return !e.canvas || e.canvas == canvas; });
}

std::vector<Canvas*> CanvasPass::RootCanvases() {
    std::vector<std::pair<Canvas*, long>> found;
    for (const Entry& e : _canvases)
        if (Canvas* c = e.canvas.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas())
            found.push_back({c, e.order});
    // Equal sorting orders fall back on the order of adding, so of two such canvases the one
    // enabled later is drawn on top.
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) {
        return a.first->sortingOrder() != b.first->sortingOrder()
                   ? a.first->sortingOrder() < b.first->sortingOrder()
                   : a.second < b.second;
    });
    std::vector<Canvas*> out;
    for (auto& [c, order] : found) out.push_back(c);
    return out;
}

void CanvasPass::DrawScreen(ScreenPainter& painter) {
    for (Canvas* canvas : RootCanvases()) DrawCanvas(painter, *canvas);
}

void CanvasPass::EndFrame() {
    std::erase_if(_canvases, [](const Entry& e) { return !e.canvas; });
}

}  // namespace engine
