/*
 * Gives the inherited colour blend its target, a sprite, and its clock, the scaled frame time.
 * ReadColor reports false when no sprite is set.
 */
#include "game/actions/SpriteColorGradientActionNode.h"

#include "engine/core/Time.h"

namespace Quillon::Dunmere {

bool SpriteColorGradientActionNode::ReadColor(engine::Color& out) const {
    // On false, out is left untouched, so a caller must not use it.
    if (!_sprite) return false;
    out = _sprite->color();
    return true;
}

void SpriteColorGradientActionNode::WriteColor(const engine::Color& color) {
    // A missing sprite makes this a silent no-op.
    if (_sprite) _sprite->SetColor(color);
}

float SpriteColorGradientActionNode::FrameStep() const {
    return engine::Time::deltaTime();
}

void SpriteColorGradientActionNode::Reflect(engine::TypeBuilder<SpriteColorGradientActionNode>& t) {
    t.Base<ColorGradientActionNode>();
    t.Field("_sprite", &SpriteColorGradientActionNode::_sprite);
}

ENGINE_REGISTER_COMPONENT(SpriteColorGradientActionNode);

}  // namespace Quillon::Dunmere
