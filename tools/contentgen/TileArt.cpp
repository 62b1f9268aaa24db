#include "TileArt.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace contentgen {

namespace {

constexpr int kTile = 32;

struct Canvas {
    SDL_Surface* s = nullptr;
    Canvas(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {
        if (s) SDL_memset(s->pixels, 0, static_cast<size_t>(s->pitch) * h);
    }
    ~Canvas() { SDL_FreeSurface(s); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void Put(int x, int y, Rgb c, std::uint8_t a = 255) {
        if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
        auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        // Straight-alpha "over", so soft edges blend into what is below.
        float fa = a / 255.0f, ba = p[3] / 255.0f, oa = fa + ba * (1 - fa);
        auto mix = [&](Uint8 f, Uint8 b) {
            return static_cast<Uint8>(oa > 0 ? std::lround((f * fa + b * ba * (1 - fa)) / oa) : 0);
        };
        p[0] = mix(c.r, p[0]);
        p[1] = mix(c.g, p[1]);
        p[2] = mix(c.b, p[2]);
        p[3] = static_cast<Uint8>(std::lround(oa * 255));
    }
    bool Save(const std::string& path) const { return s && IMG_SavePNG(s, path.c_str()) == 0; }
};

// The pattern is laid in map coordinates modulo a period that divides the
// tile, so neighbouring tiles of any kind continue each other's stripes.
bool HatchMark(int x, int y) {
    return ((x + y) & 7) == 0 || (((x - y) & 15) == 0 && ((x + 3 * y) & 3) == 0);
}

// Layers four rows deep, every other one a shade darker, and a scatter of grit
// that repeats with the tile, so the bands run on across neighbouring tiles.
Rgb StrataColour(int x, int y, Rgb base, Rgb mark) {
    const std::uint32_t grit =
        (static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(y) * 19349663u);
    if (grit % 9 == 0) return mark;
    if ((y / 4) % 2 == 0) return base;
    auto shade = [](std::uint8_t b, std::uint8_t m) {
        return static_cast<std::uint8_t>(std::lround(b + (m - b) * 0.35f));
    };
    return {shade(base.r, mark.r), shade(base.g, mark.g), shade(base.b, mark.b)};
}

// Diagonal seams sixteen pixels apart cut the ground into diamonds, each
// with a glint on its upper facet.
bool FacetMark(int x, int y) {
    const bool seam = ((x + y) & 15) == 0 || ((x - y) & 15) == 0;
    const bool glint = ((x + y) & 15) == 4 && ((x - y) & 15) == 12;
    return seam || glint;
}

// About one pixel in nine a darker grain, scattered afresh in each tile (the
// first chapter's hand-drawn tiles are grained the same way).
bool SpeckleMark(int x, int y, int tile) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(tile) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return (h ^ (h >> 16)) % 9 == 0;
}

void Fill(Canvas& c, int tx, int ty, Rgb base, Rgb mark, GroundStyle::Pattern pattern) {
    using Pattern = GroundStyle::Pattern;
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            Rgb colour = base;
            if (pattern == Pattern::Strata)
                colour = StrataColour(x, y, base, mark);
            else if (pattern == Pattern::Speckle  ? SpeckleMark(x, y, tx * 7 + ty)
                     : pattern == Pattern::Facets ? FacetMark(x, y)
                                                  : HatchMark(x, y))
                colour = mark;
            c.Put(tx + x, ty + y, colour);
        }
}

enum Side { kTop, kLeft, kRight, kBottom };

constexpr int kBand = 4;  // the lit edge's depth, in pixels

void Edge(Canvas& c, int tx, int ty, Side side, Rgb edge) {
    for (int i = 0; i < kTile; ++i)
        for (int d = 0; d < kBand; ++d) {
            int x = side == kLeft ? d : side == kRight ? kTile - 1 - d : i;
            int y = side == kTop ? d : side == kBottom ? kTile - 1 - d : i;
            c.Put(tx + x, ty + y, edge);
        }
}

// Where a floor meets a wall rising from it, the floor's lit top and the wall's
// lit face end at the same cell's corner: that corner is lit as deep as both,
// so the two edges join without a notch.
void Nook(Canvas& c, int tx, int ty, bool right, bool bottom, Rgb edge) {
    for (int d = 0; d < kBand; ++d)
        for (int e = 0; e < kBand; ++e)
            c.Put(tx + (right ? kTile - 1 - d : d), ty + (bottom ? kTile - 1 - e : e), edge);
}

void TileAt(int id, int& tx, int& ty) {
    tx = ((id - 1) % 4) * kTile;
    ty = ((id - 1) / 4) * kTile;
}

constexpr int kGroundRows = 4;  // sixteen tiles, four to a row

// Tiles 9 to 16: the outer corners (two lit edges) and the inner corners (a lit nook).
void DrawCorners(Canvas& c, const GroundStyle& st) {
    const struct {
        int outer, inner;
        Side vertical, horizontal;
    } corners[] = {{9, 13, kTop, kLeft},
                   {10, 14, kTop, kRight},
                   {11, 15, kBottom, kLeft},
                   {12, 16, kBottom, kRight}};
    int tx, ty;
    for (auto k : corners) {
        TileAt(k.outer, tx, ty);
        Fill(c, tx, ty, st.fill, st.fillMark, st.pattern);
        Edge(c, tx, ty, k.vertical, st.edge);
        Edge(c, tx, ty, k.horizontal, st.edge);
        TileAt(k.inner, tx, ty);
        Fill(c, tx, ty, st.fill, st.fillMark, st.pattern);
        Nook(c, tx, ty, k.horizontal == kRight, k.vertical == kBottom, st.edge);
    }
}

// Riveted plates: a machine-room wall, two plates a tile, for decoration.
void Plates(Canvas& c, int tx, int ty, const GroundStyle& st) {
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            int py = y % 16;
            bool seam = py == 15 || x == 31;
            bool lit = py == 0 || x == 0;
            int rx = x % 32 < 16 ? 4 : 27, ry = py < 8 ? 4 : 11;
            bool rivet = (x - rx) * (x - rx) + (py - ry) * (py - ry) <= 2;
            c.Put(tx + x, ty + y,
                  seam    ? st.deepMark
                  : rivet ? st.edge
                  : lit   ? st.fillMark
                          : st.fill);
        }
}

// The picture at `path` on a canvas of at least `rows` rows of tiles; null when
// it cannot be read.
std::unique_ptr<Canvas> GrownPicture(const std::string& path, int rows) {
    SDL_Surface* old = IMG_Load(path.c_str());
    if (!old) return nullptr;
    auto c = std::make_unique<Canvas>(old->w, std::max(old->h, rows * kTile));
    bool ok = c->s && SDL_SetSurfaceBlendMode(old, SDL_BLENDMODE_NONE) == 0 &&
              SDL_BlitSurface(old, nullptr, c->s, nullptr) == 0;
    SDL_FreeSurface(old);
    return ok ? std::move(c) : nullptr;
}

}  // namespace

bool AddGroundCorners(const std::string& path, const GroundStyle& st) {
    std::unique_ptr<Canvas> c = GrownPicture(path, kGroundRows);
    if (!c || c->s->w != 4 * kTile) return false;
    DrawCorners(*c, st);
    return c->Save(path);
}

bool WriteGroundTiles(const std::string& path, const GroundStyle& st) {
    Canvas c(4 * kTile, kGroundRows * kTile);
    if (!c.s) return false;
    auto at = TileAt;
    int tx, ty;
    for (int id : {1, 2, 5, 6, 7}) {
        at(id, tx, ty);
        Fill(c, tx, ty, st.fill, st.fillMark, st.pattern);
    }
    for (int id : {3, 4}) {
        at(id, tx, ty);
        Fill(c, tx, ty, st.deep, st.deepMark, st.pattern);
    }
    const struct {
        int id;
        Side side;
    } edges[] = {{2, kTop}, {5, kLeft}, {6, kRight}, {7, kBottom}};
    for (auto e : edges) {
        at(e.id, tx, ty);
        Edge(c, tx, ty, e.side, st.edge);
    }
    at(4, tx, ty);
    Edge(c, tx, ty, kTop, st.fill);  // the lip of the fill over a deep wall
    at(8, tx, ty);
    Plates(c, tx, ty, st);
    DrawCorners(c, st);
    return c.Save(path);
}

namespace {

// Anti-aliased coverage of a pixel by a shape given as a signed distance
// (negative inside), sampled at the pixel's middle.
std::uint8_t Cover(float distance) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(0.5f - distance, 0.0f, 1.0f) * 255));
}

float Box(float x, float y, float cx, float cy, float hw, float hh, float round) {
    float qx = std::fabs(x - cx) - hw + round, qy = std::fabs(y - cy) - hh + round;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - round;
}

// A row of spike teeth standing on y = base, pointing up, between x0 and x1.
float Teeth(float x, float y, float x0, float x1, float base, float height, int count) {
    float w = (x1 - x0) / count;
    float local = std::fmod(std::max(x - x0, 0.0f), w) - w / 2;
    float top = base - height * (1 - std::fabs(local) / (w / 2));
    if (x < x0 || x > x1) return 1;
    return std::max(y - base, top - y) * 0.7f;
}

const Rgb kBlock{0x4A, 0x9C, 0x93}, kSpike{0xE2, 0x57, 0x4C}, kWhite{0xFF, 0xFF, 0xFF};

void PulsingBlockTile(Canvas& c, int tx, int ty) {
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            c.Put(tx + x, ty + y, kBlock, Cover(Box(px, py, 16, 16, 9, 9, 2)));
            // Corner ticks: the block swells out to them and back.
            float tick =
                std::min({Box(px, py, 3, 3, 2, 2, 0.5f), Box(px, py, 29, 3, 2, 2, 0.5f),
                          Box(px, py, 3, 29, 2, 2, 0.5f), Box(px, py, 29, 29, 2, 2, 0.5f)});
            c.Put(tx + x, ty + y, kBlock, static_cast<std::uint8_t>(Cover(tick) * 0.7f));
        }
}

void MovingSpikesTile(Canvas& c, int tx, int ty) {
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            c.Put(tx + x, ty + y, kSpike, Cover(Teeth(px, py, 4, 28, 24, 14, 3)));
            // Arrows both ways under the teeth: it patrols.
            float bar = Box(px, py, 16, 28.5f, 9, 1, 0.5f);
            float left = std::max(std::fabs(py - 28.5f) - (px - 2) * 0.8f, px - 7);
            float right = std::max(std::fabs(py - 28.5f) - (30 - px) * 0.8f, 25 - px);
            c.Put(tx + x, ty + y, kWhite, Cover(std::min({bar, left, right})));
        }
}

void TurningSpikesTile(Canvas& c, int tx, int ty) {
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // A bar of spikes on a hub, drawn at a slant: it turns.
            float a = -0.6f, ca = std::cos(a), sa = std::sin(a);
            float lx = (px - 16) * ca - (py - 16) * sa, ly = (px - 16) * sa + (py - 16) * ca;
            float bar = Box(lx, ly, 0, 0, 14, 3, 1.5f);
            float teethUp = Teeth(lx, ly, -14, 14, -3, 6, 4);
            float teethDown = Teeth(lx, -ly, -14, 14, -3, 6, 4);
            c.Put(tx + x, ty + y, kSpike, Cover(std::min({bar, teethUp, teethDown})));
            c.Put(tx + x, ty + y, kWhite, Cover(std::hypot(px - 16, py - 16) - 2.5f));
        }
}

void PulsingSpikesTile(Canvas& c, int tx, int ty) {
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // Tall teeth behind, short ones in front: they rise and sink.
            c.Put(tx + x, ty + y, kSpike,
                  static_cast<std::uint8_t>(Cover(Teeth(px, py, 3, 29, 28, 22, 3)) * 0.35f));
            c.Put(tx + x, ty + y, kSpike, Cover(Teeth(px, py, 3, 29, 28, 10, 3)));
        }
}

}  // namespace

bool WriteMotionPieceTiles(const std::string& path) {
    SDL_Surface* old = IMG_Load(path.c_str());
    if (!old) return false;
    const int columns = old->w / kTile;
    const int first = 9;  // after the nine tiles of the first pieces
    const int count = 4;
    int rows = std::max(old->h / kTile, (first + count + columns - 1) / columns);
    Canvas c(old->w, rows * kTile);
    bool ok = c.s && SDL_SetSurfaceBlendMode(old, SDL_BLENDMODE_NONE) == 0 &&
              SDL_BlitSurface(old, nullptr, c.s, nullptr) == 0;
    SDL_FreeSurface(old);
    if (!ok) return false;
    void (*draw[count])(Canvas&, int, int) = {PulsingBlockTile, MovingSpikesTile, TurningSpikesTile,
                                              PulsingSpikesTile};
    for (int i = 0; i < count; ++i) {
        int id = first + i, tx = (id % columns) * kTile, ty = (id / columns) * kTile;
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x) {
                auto* p = static_cast<Uint8*>(c.s->pixels) + (ty + y) * c.s->pitch + (tx + x) * 4;
                p[0] = p[1] = p[2] = p[3] = 0;
            }
        draw[i](c, tx, ty);
    }
    return c.Save(path);
}

}  // namespace contentgen
