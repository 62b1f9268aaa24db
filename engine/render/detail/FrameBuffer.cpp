/*
 * Composites textures and flat colours into a buffer of opaque pixels with integer arithmetic.
 * Drawing calls cut their box to the clip before writing, and SetClip keeps the clip inside the
 * frame, so the row code needs no bounds checks of its own. Unscaled draws go through DrawRowRun,
 * which splits a row into blended and solid runs; scaled draws gather a row of tinted texels in
 * shared scratch vectors and blend that; mapped draws look up a texel for each pixel. Sampling
 * positions are counted from the destination box, not from the clip, so a partial redraw picks the
 * same texels as a whole one.
 */
#include "engine/render/detail/FrameBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::detail {

namespace {

// The row loops below are written for the auto-vectoriser; on x86-64 a second
// copy is built for AVX2 and picked when the processor has it.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__ELF__)
#define DUNMERE_ROW_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define DUNMERE_ROW_LOOP
#endif

constexpr float kHalfTurn = 180.0f * Deg2Rad;

// x / 255 rounded, exact for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) {
    // Adding 128 rounds to nearest, and x + x / 256 stands in for the division: 255 * 128 = 32640
    // becomes 32768, then 32896, and comes out as 128.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Div255 of two 16-bit lanes at once (bits 0-15 and 16-31), each up to 255 * 255.
inline uint32_t Div255Pair(uint32_t x) {
    // A lane peaks at 65025 + 128 + 254 = 65407, below 65536, so the low lane never carries into
    // the high one.
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// A colour over `d` at coverage k: c * k + d * (255 - k) per channel, given
// the colour's red-blue lanes and green already multiplied by k.
inline uint32_t Mix(uint32_t d, uint32_t rbTimesK, uint32_t gTimesK, uint32_t inverseK) {
    // k and inverseK must add up to 255; then each lane's sum is at most 255 * 255, the limit
    // Div255Pair works within.
    uint32_t rb = Div255Pair((d & 0x00FF00FFu) * inverseK + rbTimesK);
    uint32_t g = Div255(((d >> 8) & 0xFFu) * inverseK + gTimesK);
    return 0xFF000000u | rb | g << 8;
}

// A premultiplied pixel over `d`; channels cannot carry since s <= its alpha.
inline uint32_t Over(uint32_t d, uint32_t s) {
    // Half-covered red 0x80800000 over white: inverseA is 127, so white contributes 127 to each
    // channel and the result is 0xFFFF7F7F. Over an opaque pixel the alpha adds back up to 255.
    uint32_t inverseA = 255 - (s >> 24);
    uint32_t rb = Div255Pair((d & 0x00FF00FFu) * inverseA);
    uint32_t ag = Div255Pair(((d >> 8) & 0x00FF00FFu) * inverseA);
    return s + (rb | ag << 8);
}

// A premultiplied pixel multiplied by a straight tint.
inline uint32_t Tinted(uint32_t s, const FrameBuffer::Tint& t, uint32_t ra, uint32_t ga,
                       uint32_t ba) {
    // ra, ga and ba are the tint's channels already multiplied by its alpha, so none exceeds t.a
    // and the result's channels stay within its alpha, as Over requires.
    return Div255((s >> 24) * t.a) << 24 | Div255(((s >> 16) & 0xFFu) * ra) << 16 |
           Div255(((s >> 8) & 0xFFu) * ga) << 8 | Div255((s & 0xFFu) * ba);
}

// `rb` carries red in bits 16-23 and blue in bits 0-7, so one multiplication by k scales both. The
// tint's alpha is folded into k for each pixel; the colour itself is passed straight, not
// premultiplied.
DUNMERE_ROW_LOOP void BlendCoverageRow(uint32_t* __restrict d, const uint8_t* __restrict coverage,
                                       int n, uint32_t rb, uint32_t g, uint32_t alpha) {
    for (int i = 0; i < n; ++i) {
        uint32_t k = Div255(coverage[i] * alpha);
        d[i] = Mix(d[i], rb * k, g * k, 255 - k);
    }
}

// One colour at one coverage for the whole run, so the products with k are worked out once by the
// caller.
DUNMERE_ROW_LOOP void BlendColourRow(uint32_t* __restrict d, int n, uint32_t rbTimesK,
                                     uint32_t gTimesK, uint32_t inverseK) {
    for (int i = 0; i < n; ++i) d[i] = Mix(d[i], rbTimesK, gTimesK, inverseK);
}

DUNMERE_ROW_LOOP void BlendPremultipliedRow(uint32_t* __restrict d, const uint32_t* __restrict s,
                                            int n) {
    for (int i = 0; i < n; ++i) d[i] = Over(d[i], s[i]);
}

void BlendTintedRow(uint32_t* __restrict d, const uint32_t* __restrict s, int n,
                    const FrameBuffer::Tint& t) {
    uint32_t ra = Div255(t.r * t.a), ga = Div255(t.g * t.a), ba = Div255(t.b * t.a);
    for (int i = 0; i < n; ++i) d[i] = Over(d[i], Tinted(s[i], t, ra, ga, ba));
}

// Drops the tint's alpha, so it suits only a tint whose alpha is 255; both callers test for that
// first.
uint32_t Opaque(const FrameBuffer::Tint& t) {
    return 0xFF000000u | t.r << 16 | t.g << 8 | t.b;
}

// A mask's coverage as a premultiplied pixel of the tint's colour.
inline uint32_t MaskTexel(uint32_t coverage, const FrameBuffer::Tint& t) {
    uint32_t k = Div255(coverage * t.a);
    return k << 24 | Div255(t.r * k) << 16 | Div255(t.g * k) << 8 | Div255(t.b * k);
}

// One texel as a premultiplied pixel under the tint.
uint32_t Texel(const Texture& texture, int x, int y, const FrameBuffer::Tint& t) {
    size_t i = static_cast<size_t>(y) * texture.width + x;
    if (texture.format == Texture::Format::Premultiplied) {
        uint32_t s = texture.argb[i];
        if (t.isWhite()) return s;
        return Tinted(s, t, Div255(t.r * t.a), Div255(t.g * t.a), Div255(t.b * t.a));
    }
    return MaskTexel(texture.coverage[i], t);
}

void BlendRun(const Texture& texture, const uint8_t* coverage, const uint32_t* argb, int n,
              uint32_t* d, const FrameBuffer::Tint& t) {
    // DrawRowRun hands over empty runs, sometimes with a null source, and relies on this return.
    if (n <= 0) return;
    if (texture.format == Texture::Format::Coverage)
        BlendCoverageRow(d, coverage, n, (t.r << 16) | t.b, t.g, t.a);
    else if (t.isWhite())
        BlendPremultipliedRow(d, argb, n);
    else
        BlendTintedRow(d, argb, n, t);
}

// For texels that are fully opaque, or fully covered in a mask. A mask's bytes are therefore not
// read at all: the run is a plain fill in the tint's colour. A tinted bitmap still has to be
// blended, since the tint may be translucent.
void SolidRun(const Texture& texture, const uint32_t* argb, int n, uint32_t* d,
              const FrameBuffer::Tint& t) {
    if (n <= 0) return;
    if (texture.format == Texture::Format::Premultiplied) {
        if (t.isWhite())
            std::memcpy(d, argb, static_cast<size_t>(n) * 4);
        else
            BlendTintedRow(d, argb, n, t);
    } else if (t.a == 255) {
        std::fill_n(d, n, Opaque(t));
    } else {
        BlendColourRow(d, n, ((t.r << 16) | t.b) * t.a, t.g * t.a, 255 - t.a);
    }
}

// Whether `p` lies in the sector turning counter-clockwise from `s` to `e`.
bool InSector(Vector2 p, Vector2 s, Vector2 e, bool wide) {
    auto cross = [](Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; };
    // Two half-plane tests describe a sector only up to half a turn.
    if (!wide) return cross(s, p) >= 0 && cross(p, e) >= 0;
    // A wider sector is what remains outside the narrow gap from `e` back to `s`. For 0 to 270
    // degrees, a point at 315 lies in the gap and is refused. The strict comparisons keep points
    // on either edge inside.
    return !(cross(e, p) > 0 && cross(p, s) > 0);
}

}  // namespace

void FrameBuffer::Resize(int width, int height) {
    // At least one pixel each way, so a minimised or zero size still leaves a valid buffer.
    _width = std::max(1, width);
    _height = std::max(1, height);
    // The old contents are lost and the old clip may no longer fit, so the clip is reset and the
    // generation moves on with them.
    _pixels.assign(static_cast<size_t>(_width) * _height, 0xFF000000u);
    _clip = whole();
    ++_generation;
}

void FrameBuffer::SetClip(Box box) {
    // Row() does no checking; writes stay inside _pixels because the clip cannot reach beyond the
    // frame.
    _clip = Intersect(box, whole());
}

void FrameBuffer::Clear(uint32_t argb) {
    // The clip lies within the frame, so equal sizes mean it is the whole frame. Both branches
    // ignore the alpha passed in and store opaque pixels.
    if (_clip.width == _width && _clip.height == _height)
        std::fill(_pixels.begin(), _pixels.end(), argb | 0xFF000000u);
    else
        Fill(_clip, {argb >> 16 & 0xFFu, argb >> 8 & 0xFFu, argb & 0xFFu, 255});
}

FrameBuffer::Box FrameBuffer::Intersect(Box a, Box b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Boxes that do not meet give a size of zero, not a negative one. Callers test the width for
    // emptiness; a zero height simply runs no rows.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

FrameBuffer::Box FrameBuffer::Clip(Box b) const {
    return Intersect(b, _clip);
}

void FrameBuffer::Fill(Box box, Tint c) {
    Box b = Clip(box);
    if (c.a == 0 || b.width == 0) return;
    for (int y = b.y; y < b.y + b.height; ++y) {
        uint32_t* d = Row(y) + b.x;
        if (c.a == 255)
            std::fill_n(d, b.width, Opaque(c));
        else
            BlendColourRow(d, b.width, ((c.r << 16) | c.b) * c.a, c.g * c.a, 255 - c.a);
    }
}

void FrameBuffer::Draw(const Texture& texture, Box src, int x, int y, Tint tint) {
    // The source is cut to the texture's far edges. If it starts beyond them the size turns
    // negative, and Clip below makes that an empty box.
    src.width = std::min(src.width, texture.width - src.x);
    src.height = std::min(src.height, texture.height - src.y);
    if (tint.a == 0 || src.x < 0 || src.y < 0) return;
    Box dst = Clip({x, y, src.width, src.height});
    if (dst.width == 0) return;
    // The texture column under the first visible pixel: drawn at x = -3 from src.x = 0, the row
    // starts at column 3.
    int from = src.x + dst.x - x;
    for (int row = dst.y; row < dst.y + dst.height; ++row)
        DrawRowRun(texture, src.y + row - y, from, from + dst.width, Row(row) + dst.x, tint);
}

// Texture columns [from, to) of row `ty` onto `dst`, which holds column `from`.
void FrameBuffer::DrawRowRun(const Texture& texture, int ty, int from, int to, uint32_t* dst,
                             Tint tint) {
    const Texture::Row& r = texture.rows[static_cast<size_t>(ty)];
    // Columns outside [begin, end) are skipped as showing nothing.
    int b = std::max(from, r.begin), e = std::min(to, r.end);
    if (b >= e) return;
    // The clamps force b <= sb <= se <= e, so the three runs cover the span once without overlap.
    // With columns 2-20 shown, 5-15 solid and 8-30 asked for, the runs are 8-8 (empty), 8-15 solid
    // and 15-20 blended.
    int sb = std::clamp(r.solidBegin, b, e), se = std::clamp(r.solidEnd, sb, e);
    size_t base = static_cast<size_t>(ty) * texture.width;
    const uint8_t* coverage = texture.coverage.empty() ? nullptr : texture.coverage.data() + base;
    const uint32_t* argb = texture.argb.empty() ? nullptr : texture.argb.data() + base;
    auto run = [&](int c0, int c1) {
        BlendRun(texture, coverage ? coverage + c0 : nullptr, argb ? argb + c0 : nullptr, c1 - c0,
                 dst + (c0 - from), tint);
    };
    run(b, sb);
    SolidRun(texture, argb ? argb + sb : nullptr, se - sb, dst + (sb - from), tint);
    run(se, e);
}

void FrameBuffer::DrawScaled(const Texture& texture, Box src, Box dst, bool flipX, bool flipY,
                             Tint tint) {
    src.width = std::min(src.width, texture.width - src.x);
    src.height = std::min(src.height, texture.height - src.y);
    if (tint.a == 0 || src.x < 0 || src.y < 0 || src.width <= 0 || src.height <= 0) return;
    // At its own size the texture can go through Draw, which makes use of the solid runs.
    if (!flipX && !flipY && src.width == dst.width && src.height == dst.height)
        return Draw(texture, src, dst.x, dst.y, tint);
    Box clip = Clip(dst);
    if (clip.width == 0) return;
    // Nearest texel to each pixel centre, as a stretch blit samples.
    auto texelOf = [](int i, int dstSize, int srcSize, bool flip) {
        // 64 bits keep the product in range. Two texels over four pixels give 0, 0, 1, 1; four
        // over two give 1 and 3. The result stays below srcSize because i is below dstSize.
        int s = static_cast<int>((2 * static_cast<int64_t>(i) + 1) * srcSize / (2 * dstSize));
        return flip ? srcSize - 1 - s : s;
    };
    const auto n = static_cast<size_t>(clip.width);
    // GatherRow takes its length from _columns and writes into _texels, so both must have the same
    // size before it is called.
    _columns.resize(n);
    _texels.resize(n);
    for (size_t i = 0; i < n; ++i)
        _columns[i] = src.x + texelOf(clip.x + static_cast<int>(i) - dst.x, dst.width, src.width,
                                      flipX);
    // A texture row is gathered once for every screen row it covers, and only the span
    // between its first and last texel that shows anything is blended.
    int gatheredRow = -1;
    // Kept across screen rows, since a repeated texture row reuses both the gathered texels and
    // their span.
    size_t first = 0, last = 0;
    for (int y = clip.y; y < clip.y + clip.height; ++y) {
        int ty = src.y + texelOf(y - dst.y, dst.height, src.height, flipY);
        if (ty != gatheredRow) {
            GatherRow(texture, ty, tint);
            gatheredRow = ty;
            // A row with nothing to show ends with first == last == n, and the blend below gets a
            // count of zero.
            for (first = 0; first < n && _texels[first] == 0; ++first) {
            }
            for (last = n; last > first && _texels[last - 1] == 0; --last) {
            }
        }
        BlendPremultipliedRow(Row(y) + clip.x + first, _texels.data() + first,
                              static_cast<int>(last - first));
    }
}

// The texels of row `ty` at the scaled draw's columns, as premultiplied pixels under the tint.
void FrameBuffer::GatherRow(const Texture& texture, int ty, Tint t) {
    // The tint is applied here, so the gathered row must afterwards be blended without one.
    const size_t base = static_cast<size_t>(ty) * texture.width;
    const size_t n = _columns.size();
    const int* columns = _columns.data();
    uint32_t* out = _texels.data();
    if (texture.format == Texture::Format::Premultiplied) {
        const uint32_t* s = texture.argb.data() + base;
        if (t.isWhite()) {
            for (size_t i = 0; i < n; ++i) out[i] = s[columns[i]];
            return;
        }
        uint32_t ra = Div255(t.r * t.a), ga = Div255(t.g * t.a), ba = Div255(t.b * t.a);
        for (size_t i = 0; i < n; ++i) out[i] = Tinted(s[columns[i]], t, ra, ga, ba);
        return;
    }
    const uint8_t* c = texture.coverage.data() + base;
    for (size_t i = 0; i < n; ++i) out[i] = MaskTexel(c[columns[i]], t);
}

void FrameBuffer::DrawMapped(const Texture& texture, const Mapping& m, Box bounds, Tint tint) {
    Box clip = Clip(bounds);
    // The zero sizes are refused because the loop divides by them, and the clamps below need a
    // texture of at least one texel.
    if (tint.a == 0 || clip.width == 0 || m.width == 0 || m.height == 0 || texture.width <= 0 ||
        texture.height <= 0)
        return;
    // Each row steps from the same first column whatever the clip, so a clipped
    // redraw lands on exactly the pixels a whole one does.
    const int firstColumn = Intersect(bounds, whole()).x;
    Vector2 centre{m.x + m.width * 0.5f, m.y + m.height * 0.5f};
    float sweep = std::fabs(m.sweep);
    // A full turn has coinciding edges that cannot bound a sector, so it is drawn as a plain quad.
    bool sector = m.sector && sweep < 2.0f * kHalfTurn - 1e-4f;
    // A clockwise sweep is restated as a counter-clockwise one from its far end: start 90 and
    // sweep -90 degrees become 0 to 90.
    float from = m.sweep >= 0 ? m.start : m.start + m.sweep;
    Vector2 s{Mathf::Cos(from), Mathf::Sin(from)},
        e{Mathf::Cos(from + sweep), Mathf::Sin(from + sweep)};
    const Matrix2D& k = m.screenToLocal;
    for (int y = clip.y; y < clip.y + clip.height; ++y) {
        uint32_t* d = Row(y);
        // The full transform is done once a row; a step of one pixel to the right then adds the
        // matrix's x column (a, b).
        Vector2 local = k.MultiplyPoint({firstColumn + 0.5f, y + 0.5f});
        for (int x = firstColumn; x < clip.x + clip.width; ++x, local.x += k.a, local.y += k.b) {
            if (x < clip.x) continue;
            // Local y runs up while v runs down from the top, hence the 1 - for fy. The half-open
            // test gives a centre on an edge shared by two quads to one of them.
            float fx = (local.x - m.x) / m.width, fy = 1.0f - (local.y - m.y) / m.height;
            if (fx < 0 || fx >= 1 || fy < 0 || fy >= 1) continue;
            if (sector && !InSector(local - centre, s, e, sweep > kHalfTurn)) continue;
            // Mirroring comes after the sector test, so it turns the picture over but leaves the
            // sector where it was.
            if (m.flipX) fx = 1 - fx;
            if (m.flipY) fy = 1 - fy;
            int tx = static_cast<int>((m.u0 + (m.u1 - m.u0) * fx) * texture.width);
            int ty = static_cast<int>((m.v0 + (m.v1 - m.v0) * fy) * texture.height);
            // A mirrored fx can be exactly 1, which on a texture 8 wide gives column 8; the clamp
            // brings it back to 7.
            tx = std::clamp(tx, 0, texture.width - 1);
            ty = std::clamp(ty, 0, texture.height - 1);
            if (uint32_t src = Texel(texture, tx, ty, tint)) d[x] = Over(d[x], src);
        }
    }
}

}  // namespace engine::detail
