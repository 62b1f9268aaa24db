/*
 * Draws one canvas by collecting its graphics and handing images and texts to the Painter in the
 * order collected, so later ones land on top. Images become quads in local units with a matrix to
 * the screen, adjusted for aspect and fill. Text is laid out directly in screen pixels, glyph by
 * glyph, with the same advances for line breaking and for drawing.
 */
#include <cmath>

#include "engine/render/detail/FramePasses.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/detail/FontFaces.h"

namespace engine::detail {

namespace {

// The square root of the area scale gives one factor for uneven scaling: 2 by 8 gives 4. Rotation
// and mirroring do not change it.
float MatrixScale(const Matrix2D& m) {
    return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

// Shrinks the longer direction around the middle: a square sprite in a 200 x 100 quad becomes 100
// x 100 with x moved by 50. Empty sizes are left alone to avoid dividing by zero.
void FitAspect(const Sprite& sprite, Quad& q) {
    Vector2 s = sprite.size();
    if (s.x <= 0 || s.y <= 0 || q.width <= 0 || q.height <= 0) return;
    float aspect = s.x / s.y;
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
            q.x += q.width * (1 - f);
            q.u0 = 1 - f;
        } else {
            q.u1 = f;
        }
        q.width *= f;
    } else {
        // Local y points up while v runs down from the top. A quarter fill from the bottom
        // therefore keeps y and shows v from 0.75 to 1; from the top it moves y up and shows v
        // from 0 to 0.25.
        if (fromEnd) {
            q.y += q.height * (1 - f);
            q.v1 = f;
        } else {
            q.v0 = 1 - f;
        }
        q.height *= f;
    }
}

void DrawImage(Painter& painter, const Image& image) {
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
    // Must be taken after the aspect fit and before CropLinear, which shrinks the quad.
    q.rasterSize = Painter::ScreenSize(q);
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

void DrawText(Painter& painter, const Text& text) {
    RectTransform* rt = text.rectTransform();
    if (!rt || text.text().empty()) return;
    FontFaces& faces = FontFaces::Get();
    if (!faces.Available()) return;
    Color color = text.DrawColor();
    if (color.a <= 0) return;
    Rect box = rt->ScreenRect();
    int face = Fonts::FaceIndex(text.ResolvedRegion());
    // Rendering glyphs at their final pixel size avoids scaling them; very small text still gets
    // one pixel.
    int px = std::max(
        1, static_cast<int>(std::lround(text.fontSize() * MatrixScale(rt->LocalToScreen()))));
    auto advance = [&](char32_t ch) { return faces.Advance(face, px, ch); };
    std::vector<TextLayout::Line> lines =
        TextLayout::Break(DecodeUtf8(text.text()), box.width, text.wrap(), advance);
    FontFaces::LineMetrics m = faces.Line(face, px);
    float lineHeight = m.lineSkip * text.lineSpacing();
    // The last line counts just its ascent and descent, so line spacing adds nothing below the
    // block: three lines of 20 with 14 + 4 make 58.
    float blockHeight = lineHeight * (lines.size() - 1) + (m.ascent + m.descent);
    int a = static_cast<int>(text.alignment());
    // Alignment value 5, for example, gives column 2 and row 1: right, middle.
    int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float top = row == 0   ? box.yMax()
                : row == 1 ? box.center().y + blockHeight * 0.5f
                           : box.yMin() + blockHeight;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLayout::Line& line = lines[i];
        float x = column == 0   ? box.xMin()
                  : column == 1 ? box.center().x - line.width * 0.5f
                                : box.xMax() - line.width;
        // Whole-pixel starts keep glyph bitmaps on the pixel grid; y decreases with each line
        // because screen y points up here.
        float y = std::round(top - lineHeight * i);
        x = std::round(x);
        for (char32_t ch : line.chars) {
            int w = 0, h = 0;
            SDL_Texture* glyph = painter.Textures().ForGlyph(face, px, ch, w, h);
            painter.DrawGlyph(glyph, x, y, w, h, color);
            x += advance(ch);
        }
    }
}

}  // namespace

void DrawCanvas(Painter& painter, Canvas& canvas) {
    std::vector<Graphic*> graphics;
    canvas.CollectGraphics(graphics);
    for (Graphic* g : graphics) {
        // Graphics of any other type are skipped.
        if (auto* image = dynamic_cast<Image*>(g))
            DrawImage(painter, *image);
        else if (auto* text = dynamic_cast<Text*>(g))
            DrawText(painter, *text);
    }
}

}  // namespace engine::detail
