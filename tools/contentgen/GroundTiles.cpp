#include "GroundTiles.h"

#include <SDL.h>
#include <SDL_image.h>

namespace contentgen {

namespace {

constexpr int kTile = 32;
constexpr int kRim = 4;

Rgb Mix(Rgb a, Rgb b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t + 0.5f); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

class Sheet {
public:
    Sheet(const GroundLook& look) : _look(look), _seed(look.seed) {
        _surface =
            SDL_CreateRGBSurfaceWithFormat(0, 4 * kTile, 2 * kTile, 32, SDL_PIXELFORMAT_RGBA32);
    }
    ~Sheet() { SDL_FreeSurface(_surface); }
    bool ok() const { return _surface != nullptr; }

    void Set(int tile, int x, int y, Rgb c) {
        int px = (tile % 4) * kTile + x, py = (tile / 4) * kTile + y;
        auto* p = static_cast<Uint8*>(_surface->pixels) + py * _surface->pitch + px * 4;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = 255;
    }

    // The ground's body: grain everywhere, and bands a whole number of which
    // fit in a tile, so the fill repeats without a seam.
    Rgb Fill(int y) {
        Rgb base = _look.fill;
        if (_look.strata > 0 && (y / _look.strata) % 2 == 1)
            base = Mix(_look.fill, _look.fillGrain, 0.35f);
        return Next() % 9 == 0 ? _look.fillGrain : base;
    }
    Rgb Ceiling(int x, int y) {
        // A faint diagonal weave keeps the band from reading as a flat slab.
        bool weave = (x + y) % 8 == 0;
        Rgb base = weave ? Mix(_look.ceiling, _look.ceilingGrain, 0.5f) : _look.ceiling;
        return Next() % 11 == 0 ? _look.ceilingGrain : base;
    }
    // The lit face, `d` pixels in from the open side.
    Rgb Rim(int d) { return d == kRim - 1 ? _look.rimShade : _look.rim; }

    bool Save(const std::string& path) { return IMG_SavePNG(_surface, path.c_str()) == 0; }

private:
    uint32_t Next() {
        _seed = _seed * 1664525u + 1013904223u;
        return _seed >> 16;
    }

    const GroundLook& _look;
    uint32_t _seed;
    SDL_Surface* _surface = nullptr;
};

}  // namespace

bool WriteGroundTileset(const std::string& path, const GroundLook& look) {
    Sheet s(look);
    if (!s.ok()) return false;
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            s.Set(0, x, y, s.Fill(y));
            s.Set(1, x, y, y < kRim ? s.Rim(y) : s.Fill(y));
            s.Set(2, x, y, s.Ceiling(x, y));
            s.Set(3, x, y, y >= kTile - kRim ? s.Fill(y) : s.Ceiling(x, y));
            s.Set(4, x, y, x < kRim ? s.Rim(x) : s.Fill(y));
            s.Set(5, x, y, x >= kTile - kRim ? s.Rim(kTile - 1 - x) : s.Fill(y));
            s.Set(6, x, y, y >= kTile - kRim ? s.Rim(kTile - 1 - y) : s.Fill(y));
            // Bricks of a quarter tile, every other course shifted by half a brick.
            bool mortar = y % 8 == 7 || (x + ((y / 8) % 2) * 8) % 16 == 15;
            s.Set(7, x, y, mortar ? look.fillGrain : s.Fill(y));
        }
    return s.Save(path);
}

}  // namespace contentgen
