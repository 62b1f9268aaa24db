/*
 * Gives the inherited colour blend a UI text as its target and the scaled frame time as its clock.
 * ReadColor reports false when no text is set.
 */
#include "game/actions/TextColorGradientActionNode.h"

#include "engine/core/Time.h"

namespace Quillon::Dunmere {

bool TextColorGradientActionNode::ReadColor(engine::Color& out) const {
    // Leaves out unwritten, so the result must be checked first.
    if (!_text) return false;
    out = _text->color();
    return true;
}

void TextColorGradientActionNode::WriteColor(const engine::Color& color) {
    // Without a text the colour is simply dropped.
    if (_text) _text->SetColor(color);
}

float TextColorGradientActionNode::FrameStep() const {
    return engine::Time::deltaTime();
}

void TextColorGradientActionNode::Reflect(engine::TypeBuilder<TextColorGradientActionNode>& t) {
    t.Base<ColorGradientActionNode>();
    t.Field("_text", &TextColorGradientActionNode::_text);
}

ENGINE_REGISTER_COMPONENT(TextColorGradientActionNode);

}  // namespace Quillon::Dunmere
