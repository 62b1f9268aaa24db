/*
 * Computes how many copies a tiled sprite is laid in, and ties the component to the render module.
 * The module holds the bare pointer from enabling to disabling, so the two calls must stay paired.
 * Reflect() names the fields and operations open to authored data.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderModule.h"

namespace engine {

int SpriteRenderer::TileCount() const {
    const Sprite* sprite = _sprite.Get();
    if (_tileWidth <= 0 || !sprite) return 1;
    const Matrix2D& w = transform().localToWorldMatrix();
    // The root is the length of the transformed x axis, so rotation and mirroring don't change the
    // count. A sprite 4 units wide at scale 2 with tiles of 3 gives 8 / 3, rounded to 3 copies.
    const float width = sprite->size().x * std::sqrt(w.a * w.a + w.b * w.b);
    // A cap keeps a mistyped width from laying millions of copies.
    constexpr float kMaxTiles = 512;
    return static_cast<int>(std::clamp(std::round(width / _tileWidth), 1.0f, kMaxTiles));
}

void SpriteRenderer::OnEnable() {
    RenderModule::Get().AddWorldRenderer(this);
}
void SpriteRenderer::OnDisable() {
    RenderModule::Get().RemoveWorldRenderer(this);
}

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::_sprite);
    t.Field("color", &SpriteRenderer::_color);
    t.Field("flipX", &SpriteRenderer::_flipX);
    t.Field("flipY", &SpriteRenderer::_flipY);
    t.Field("sortingOrder", &SpriteRenderer::_sortingOrder);
    t.Field("tileWidth", &SpriteRenderer::_tileWidth);
    t.Operation("SetFlipX", &SpriteRenderer::SetFlipX);
    t.Operation("SetFlipY", &SpriteRenderer::SetFlipY);
}

ENGINE_REGISTER_COMPONENT(SpriteRenderer);

}  // namespace engine
