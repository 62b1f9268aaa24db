// The compositor against SDL's own software blitter as the reference: the
// same masks and bitmaps drawn over the same background must land on the same
// pixels with the same colours, give or take SDL's rounding.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/ShapeRasterizer.h"
#include "engine/render/detail/FrameBuffer.h"
#include "engine/render/detail/Texture.h"
#include "support/CaseName.h"

using engine::PixelImage;
using engine::detail::FrameBuffer;
using engine::detail::Texture;

namespace {

// The background's three colour bytes differ (2A, 4D, 7B), so swapped channels would show as wrong
// pixels.
constexpr int kWidth = 64, kHeight = 48;
constexpr uint32_t kBackground = 0xFF2A4D7Bu;

// A ring: transparent margins, a hole in the middle and solid runs either side of it.
PixelImage Ring() {
    engine::Sprite::ShapeDef def;
    def.shape = engine::Sprite::Shape::Ring;
    def.thickness = 0.25f;
    return engine::ShapeRasterizer::Rasterize(def, 40, 30, 40.0f);
}

// Straight RGBA with every alpha from 0 to 255 and colours that differ per channel.
PixelImage Gradient() {
    PixelImage img{30, 20, {}};
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Three clear columns on the left and three opaque ones on the right frame the mixed
            // alphas. Between them x = 10, y = 4 gives 90 + 20 = 110, while x = 26, y = 19 gives
            // 329, which wraps to 73.
            uint32_t a = x < 3 ? 0 : x > 26 ? 255 : static_cast<uint32_t>((x * 9 + y * 5) % 256);
            // Red sits in the low byte, alpha in the high one. At this size the products still fit
            // a byte, 19 * 12 = 228 and 29 * 8 = 232; a larger image would spill into the next
            // channel.
            img.pixels.push_back(a << 24 | static_cast<uint32_t>(y * 12) << 16 |
                                 static_cast<uint32_t>(x * 8) << 8 | 200u);
        }
    return img;
}

// Copies the straight pixels into a new surface, which the caller must release with
// SDL_FreeSurface.
SDL_Surface* Surface(const PixelImage& img) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, img.width, img.height, 32, SDL_PIXELFORMAT_RGBA32);
    // Rows are copied one by one because SDL may pad them: the pitch counts bytes and can exceed
    // width * 4.
    for (int y = 0; y < img.height; ++y)
        std::copy_n(&img.pixels[static_cast<size_t>(y) * img.width], img.width,
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch));
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    return s;
}

struct DrawCase {
    const char* name;
    bool mask;  // coverage of the ring, else the premultiplied gradient
    int x, y;
    FrameBuffer::Tint tint;
};

class FrameBufferDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(FrameBufferDrawTest, MatchesSdlsBlendWithinRounding) {
    const DrawCase& c = GetParam();
    PixelImage img = c.mask ? Ring() : Gradient();
    // The frame gets coverage or premultiplied texels, while SDL gets the same image straight,
    // since its blend multiplies by alpha itself.
    Texture texture = c.mask ? Texture::CoverageOf(img) : Texture::PremultipliedOf(img);
    FrameBuffer frame;
    frame.Resize(kWidth, kHeight);
    frame.Clear(kBackground);
    frame.Draw(texture, {0, 0, texture.width, texture.height}, c.x, c.y, c.tint);

    // SDL paints a mask as white coverage modulated by the colour.
    SDL_Surface* src = Surface(img);
    SDL_SetSurfaceColorMod(src, static_cast<Uint8>(c.tint.r), static_cast<Uint8>(c.tint.g),
                           static_cast<Uint8>(c.tint.b));
    SDL_SetSurfaceAlphaMod(src, static_cast<Uint8>(c.tint.a));
    SDL_Surface* ref =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    // SDL_FillRect wants a pixel already in the surface's format. ARGB8888 is also the layout read
    // back from the frame, so the constant serves both sides unconverted.
    SDL_FillRect(ref, nullptr, kBackground);
    // SDL clips the blit and writes the clipped rectangle back here, so afterwards this may no
    // longer hold the case's position.
    SDL_Rect at{c.x, c.y, img.width, img.height};
    SDL_BlitSurface(src, nullptr, ref, &at);

    int worst = 0, changed = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint32_t got = frame.At(x, y);
            uint32_t want = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(ref->pixels) + y * ref->pitch)[x];
            changed += got != kBackground ? 1 : 0;
            // Signed ints matter here: an unsigned 10 - 12 would wrap to a huge value. Alpha is
            // left out and checked on its own below.
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(static_cast<int>((got >> shift) & 0xFF) -
                                                 static_cast<int>((want >> shift) & 0xFF)));
            ASSERT_EQ(got >> 24, 0xFFu) << "the frame stays opaque at " << x << "," << y;
        }
    // SDL truncates at each step of a tinted blend; three levels is invisible.
    EXPECT_LE(worst, 3) << c.name;
    // Two untouched frames would agree perfectly, so the comparison means something only if enough
    // pixels left the background.
    EXPECT_GT(changed, 100) << c.name << ": something was drawn";
    SDL_FreeSurface(src);
    SDL_FreeSurface(ref);
}

// The off-edge cases exercise clipping. BitmapOffEdges puts the 30x20 gradient at (-10, 35), which
// leaves 20 of its columns and 13 of its rows inside the frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameBufferDrawTest,
    ::testing::Values(DrawCase{"MaskOpaque", true, 10, 8, {230, 90, 40, 255}},
                      DrawCase{"MaskTranslucent", true, 10, 8, {230, 90, 40, 140}},
                      DrawCase{"MaskOffTopLeft", true, -15, -12, {255, 255, 255, 255}},
                      DrawCase{"MaskOffBottomRight", true, 45, 30, {20, 200, 120, 255}},
                      DrawCase{"BitmapPlain", false, 5, 5, {}},
                      DrawCase{"BitmapTinted", false, 20, 10, {255, 128, 64, 180}},
                      DrawCase{"BitmapOffEdges", false, -10, 35, {}}),
    testing_support::CaseName());

// A stretched draw pixel by pixel, written plainly: the texel nearest each pixel centre,
// premultiplied under the tint, laid over the frame.
uint32_t Div255(uint32_t x) {
    // Rounds x / 255 to the nearest integer without dividing, for products of two bytes. 200 * 140
    // = 28000 becomes 28128, then 28128 + 109 = 28237, and the shift gives 110, as 28000 / 255 is
    // 109.8.
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

uint32_t PlainTexel(const Texture& t, int x, int y, FrameBuffer::Tint tint) {
    size_t i = static_cast<size_t>(y) * t.width + x;
    uint32_t a, r, g, b;
    if (t.format == Texture::Format::Coverage) {
        // The tint's alpha scales the coverage first, then the colour is premultiplied by that
        // rounded result. Coverage 128 under {230, 90, 40, 140} gives a = 70, then r = 63, g = 25,
        // b = 11.
        a = Div255(t.coverage[i] * tint.a);
        r = Div255(tint.r * a), g = Div255(tint.g * a), b = Div255(tint.b * a);
    } else {
        uint32_t s = t.argb[i];
        a = Div255((s >> 24) * tint.a);
        // The texel is already premultiplied, so its colour must not meet its own alpha again; it
        // takes just the tint's colour times the tint's alpha. The order of rounding counts,
        // because the stretch test compares exactly.
        r = Div255(((s >> 16) & 0xFFu) * Div255(tint.r * tint.a));
        g = Div255(((s >> 8) & 0xFFu) * Div255(tint.g * tint.a));
        b = Div255((s & 0xFFu) * Div255(tint.b * tint.a));
    }
    return a << 24 | r << 16 | g << 8 | b;
}

// Source-over on an opaque frame, hence the fixed top byte. Each sum stays within a byte because s
// is premultiplied: a channel no larger than alpha plus at most 255 - alpha. With s = 0 the pixel
// comes back unchanged.
uint32_t PlainOver(uint32_t d, uint32_t s) {
    uint32_t k = 255 - (s >> 24), out = 0xFF000000u;
    for (int shift : {0, 8, 16})
        out |= (((s >> shift) & 0xFFu) + Div255(((d >> shift) & 0xFFu) * k)) << shift;
    return out;
}

struct StretchCase {
    const char* name;
    bool mask;
    FrameBuffer::Box dst;
    bool flipX, flipY;
    FrameBuffer::Tint tint;
};

class FrameBufferStretchTest : public ::testing::TestWithParam<StretchCase> {};

TEST_P(FrameBufferStretchTest, LandsOnThePixelsOfAPlainNearestTexelStretch) {
    const StretchCase& c = GetParam();
    Texture texture = c.mask ? Texture::CoverageOf(Ring()) : Texture::PremultipliedOf(Gradient());
    FrameBuffer frame;
    frame.Resize(kWidth, kHeight);
    frame.Clear(kBackground);
    frame.DrawScaled(texture, {0, 0, texture.width, texture.height}, c.dst, c.flipX, c.flipY,
                     c.tint);
    int changed = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint32_t want = kBackground;
            // Offsets count from the box's own corner even when it lies off the frame, so clipping
            // must not shift the sampling: with dst.x = -19, frame column 0 is i = 19.
            int i = x - c.dst.x, j = y - c.dst.y;
            if (i >= 0 && j >= 0 && i < c.dst.width && j < c.dst.height) {
                // The pixel centre (i + 0.5) * texture.width / dst.width in whole numbers. For 30
                // texels over 19 pixels, i = 1 gives 90 / 38 = 2 and i = 18 gives 1110 / 38 = 29,
                // the last texel; the result cannot reach the width.
                int tx = (2 * i + 1) * texture.width / (2 * c.dst.width);
                int ty = (2 * j + 1) * texture.height / (2 * c.dst.height);
                if (c.flipX) tx = texture.width - 1 - tx;
                if (c.flipY) ty = texture.height - 1 - ty;
                want = PlainOver(kBackground, PlainTexel(texture, tx, ty, c.tint));
            }
            ASSERT_EQ(frame.At(x, y), want) << c.name << " at " << x << "," << y;
            changed += want != kBackground;
        }
    EXPECT_GT(changed, 50) << c.name << ": something was drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameBufferStretchTest,
    ::testing::Values(
        StretchCase{"MaskGrown", true, {2, 3, 57, 41}, false, false, {230, 90, 40, 255}},
        StretchCase{"MaskShrunkTranslucent", true, {8, 6, 23, 17}, false, false,
                    {230, 90, 40, 140}},
        StretchCase{"MaskMirroredOffTopLeft", true, {-19, -11, 61, 44}, true, true, {}},
        StretchCase{"BitmapGrown", false, {1, 1, 62, 45}, false, false, {}},
        StretchCase{"BitmapTintedMirrored", false, {5, 4, 45, 33}, true, false,
                    {255, 128, 64, 180}},
        StretchCase{"BitmapShrunkOffBottomRight", false, {40, 30, 19, 25}, false, true, {}}),
    testing_support::CaseName());

// The boxes end exactly at a frame edge, so a clip that is off by one would leave a stray line.
TEST(FrameBufferTest, DrawsFullyOutsideTheFrameTouchNothing) {
    Texture texture = Texture::CoverageOf(Ring());
    FrameBuffer frame;
    frame.Resize(kWidth, kHeight);
    frame.Clear(kBackground);
    frame.Draw(texture, {0, 0, texture.width, texture.height}, kWidth, 0, {});
    frame.Draw(texture, {0, 0, texture.width, texture.height}, -texture.width, -5, {});
    frame.DrawScaled(texture, {0, 0, texture.width, texture.height}, {0, kHeight, 90, 90}, true,
                     false, {});
    frame.Fill({-20, -20, 20, 100}, {255, 0, 0, 255});
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) ASSERT_EQ(frame.At(x, y), kBackground);
}

// Four opaque texels, one colour each, stretched to 8x8 pixels and mirrored.
TEST(FrameBufferTest, StretchedCopiesTakeTheNearestTexelAndMirror) {
    const uint32_t tl = 0xFF0000FFu, tr = 0xFF00FF00u, bl = 0xFFFF0000u, br = 0xFFFFFFFFu;
    Texture texture = Texture::PremultipliedOf(PixelImage{2, 2, {tl, tr, bl, br}});
    struct Case {
        bool flipX, flipY;
        uint32_t topLeft, bottomRight;  // straight RGBA of the texel expected there
    };
    for (Case c : {Case{false, false, tl, br}, Case{true, false, tr, bl}, Case{false, true, bl, tr},
                   Case{true, true, br, tl}}) {
        FrameBuffer frame;
        frame.Resize(16, 16);
        frame.Clear(0);
        // Each texel fills a 4x4 block: offset 3 gives 7 * 2 / 16 = 0 and offset 4 gives 9 * 2 /
        // 16 = 1. The box covers pixels 4 to 11 both ways.
        frame.DrawScaled(texture, {0, 0, 2, 2}, {4, 4, 8, 8}, c.flipX, c.flipY, {});
        // Swaps red and blue and keeps alpha and green, turning 0xFF0000FF into 0xFFFF0000, the
        // order the frame stores.
        auto argb = [](uint32_t rgba) {
            return (rgba & 0xFF00FF00u) | (rgba & 0xFFu) << 16 | ((rgba >> 16) & 0xFFu);
        };
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(frame.At(4 + i, 4 + i), argb(c.topLeft)) << c.flipX << c.flipY;
            EXPECT_EQ(frame.At(8 + i, 8 + i), argb(c.bottomRight)) << c.flipX << c.flipY;
        }
        EXPECT_EQ(frame.At(3, 4), 0xFF000000u) << "nothing left of the box";
        EXPECT_EQ(frame.At(12, 11), 0xFF000000u) << "nothing right of the box";
    }
}

}  // namespace
