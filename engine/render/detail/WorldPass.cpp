/*
 * Draws the world's sprites and particles in sorted order through a Painter. DrawWorld gathers
 * each item's sort keys once, sorts, builds one world-to-screen matrix from the camera and the
 * screen size, then hands each item to the sprite or particle routine by its dynamic type. Sprites
 * keep their full transform, while particles become upright squares in screen pixels. A renderer
 * of another type sorts as order 0 and draws nothing.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/detail/FramePasses.h"
#include "engine/services/Device.h"

namespace engine::detail {

namespace {

struct Sorted {
    Component* renderer;
    int sortingOrder;
    float z;
    long order;
};

int SortingOrderOf(Component* c) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(c)) return s->sortingOrder();
    if (auto* p = dynamic_cast<ParticleSystem*>(c)) return p->sortingOrder();
    return 0;
}

void DrawSpriteRenderer(Painter& painter, const Matrix2D& view, float ppu,
                        const SpriteRenderer& r) {
    const Sprite* sprite = r.sprite();
    if (!sprite) return;
    Vector2 size = sprite->size();
    const int tiles = r.TileCount();
    Quad q;
    q.y = -size.y * 0.5f;
    // The tiles share the sprite's width: with size.x 4 and 4 tiles each is 1 wide, and they start
    // at -2, -1, 0 and 1, so the strip stays centred on the object.
    q.width = size.x / static_cast<float>(tiles);
    q.height = size.y;
    q.toScreen = view * r.transform().localToWorldMatrix();
    const Matrix2D& w = r.transform().localToWorldMatrix();
    // The root of the determinant is the mean scale of both axes: scales of 2 and 8 give 4.
    // Mirroring makes the determinant negative, hence fabs.
    float scale = std::sqrt(std::fabs(w.a * w.d - w.b * w.c));
    for (int i = 0; i < tiles; ++i) {
        // Mirrored copies keep their places: flipping a strip mirrors each copy in its own box.
        q.x = -size.x * 0.5f + q.width * static_cast<float>(i);
        painter.DrawSprite(sprite, q, r.color(), ppu * scale, r.flipX(), r.flipY());
    }
}

void DrawParticles(Painter& painter, const Matrix2D& view, float ppu, const ParticleSystem& ps) {
    const Sprite* sprite = ps.sprite() ? ps.sprite() : SpriteLibrary::Get().DefaultParticle();
    for (const ParticleSystem::Particle& p : ps.particles()) {
        float size = ps.SizeOf(p);
        // Whole pixel sizes keep the shape cache small while particles shrink.
        float px = std::max(1.0f, std::round(size * ppu));
        Quad q;
        q.x = -px * 0.5f;
        q.y = -px * 0.5f;
        q.width = px;
        q.height = px;
        Vector2 at = view.MultiplyPoint(p.position);
        // The quad is already sized in pixels, so its matrix only moves it; using view here would
        // apply ppu twice.
        q.toScreen = Matrix2D::TRS({std::round(at.x), std::round(at.y)}, 0.0f, {1, 1});
        painter.DrawSprite(sprite, q, ps.ColorOf(p), ppu);
    }
}

}  // namespace

void DrawWorld(Painter& painter, const Camera& camera, std::vector<WorldItem>& items) {
    std::vector<Sorted> sorted;
    sorted.reserve(items.size());
    for (const WorldItem& i : items)
        sorted.push_back({i.renderer, SortingOrderOf(i.renderer),
                          i.renderer->transform().position().z, i.order});
    // Lower sorting orders first; within one, farther objects (larger z) first.
    std::sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.z != b.z) return a.z > b.z;
        // std::sort is not stable, so the item's own order settles the remaining ties.
        return a.order < b.order;
    });
    float ppu = camera.PixelsPerUnit();
    Vector3 c = camera.transform().position();
    // The right-hand matrix applies first: with the camera at (2, 0), ppu 100 and a 1080x1920
    // screen, world point (3, 1) becomes (1, 1), then (640, 1060).
    Matrix2D view =
        Matrix2D::TRS({Screen::width() * 0.5f, Screen::height() * 0.5f}, 0.0f, {ppu, ppu}) *
        Matrix2D::TRS({-c.x, -c.y}, 0.0f, {1, 1});
    for (const Sorted& s : sorted) {
        if (auto* r = dynamic_cast<SpriteRenderer*>(s.renderer)) {
            r->PrepareToDraw();
            DrawSpriteRenderer(painter, view, ppu, *r);
        } else if (auto* p = dynamic_cast<ParticleSystem*>(s.renderer))
            DrawParticles(painter, view, ppu, *p);
    }
}

}  // namespace engine::detail
