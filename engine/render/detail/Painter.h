// Draws textured and flat quads given in screen pixels with y up, turning
// them into SDL's y-down calls: plain copies when a quad is axis-aligned,
// rotated copies otherwise, and triangle fans for radial fills.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/detail/SdlBackend.h"

namespace engine::detail {

struct Quad {
    // Local rectangle (x, y, width, height) and its matrix to screen pixels, y up.
    float x = 0, y = 0, width = 0, height = 0;
    Matrix2D toScreen;
    // Share of the texture used, in 0..1 with v from the top.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // Screen size a shape is rasterised at, when a crop makes the quad smaller; zero: the quad's
    // own.
    Vector2 rasterSize;
};

class Painter {
public:
    explicit Painter(SdlBackend& backend) : _backend(backend), _renderer(backend.Renderer()) {}

    // Draws `sprite` (or a flat rectangle when null) over the quad, tinted.
    void DrawSprite(const Sprite* sprite, const Quad& quad, const Color& color, float unitPixels,
                    bool flipX = false, bool flipY = false);
    // A radial fill of `amount` (0..1) from `origin` (0 bottom, 1 right, 2 top, 3 left).
    void DrawRadial(const Sprite* sprite, const Quad& quad, const Color& color, float unitPixels,
                    float amount, int origin, bool clockwise);
    // A glyph's texture with its top-left at `x, yTop` (screen pixels, y up).
    void DrawGlyph(SDL_Texture* texture, float x, float yTop, int width, int height,
                   const Color& color);

    int DrawCalls() const { return _drawCalls; }
    TextureCache& Textures() { return _backend.Textures(); }
    // The pixel size a quad covers on screen, for sizing shape rasters.
    static Vector2 ScreenSize(const Quad& quad);

private:
    void Tint(SDL_Texture* t, const Color& c);
    void FillRect(const Quad& quad, const Color& color);
    void DrawShape(const Sprite& sprite, const Quad& quad, const Color& color, float unitPixels,
                   bool flipX, bool flipY);
    void DrawBitmap(const Sprite& sprite, const Quad& quad, const Color& color, bool flipX,
                    bool flipY);
    // Copies `src` of a texture onto the quad's screen box, turned when the quad is.
    void Blit(SDL_Texture* t, const SDL_Rect& src, const Quad& quad, int flip);

    std::unique_ptr<Sprite> _rectangle;  // flat quads that are turned are drawn as this shape
    SdlBackend& _backend;
    SDL_Renderer* _renderer;
    int _drawCalls = 0;
};

}  // namespace engine::detail
