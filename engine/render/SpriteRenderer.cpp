/*
 * Keeps a sprite renderer listed with the current runtime's RenderModule just while it is enabled,
 * and exposes its fields to authored data.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderModule.h"

namespace engine {

void SpriteRenderer::OnEnable() {
    RenderModule::Get().AddWorldRenderer(this);
}
void SpriteRenderer::OnDisable() {
    RenderModule::Get().RemoveWorldRenderer(this);
}

// These strings are the names data refers to, so renaming one breaks content that uses it.
void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::_sprite);
    t.Field("color", &SpriteRenderer::_color);
    t.Field("flipX", &SpriteRenderer::_flipX);
    t.Field("flipY", &SpriteRenderer::_flipY);
    t.Field("sortingOrder", &SpriteRenderer::_sortingOrder);
    t.Operation("SetFlipX", &SpriteRenderer::SetFlipX);
    t.Operation("SetFlipY", &SpriteRenderer::SetFlipY);
}

ENGINE_REGISTER_COMPONENT(SpriteRenderer);

}  // namespace engine
