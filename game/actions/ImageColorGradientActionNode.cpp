/*
 * Supplies an image and a clock to ColorGradientActionNode, which reads the colour once at play
 * and writes a blend on each Update while Playing.
 */
#include "game/actions/ImageColorGradientActionNode.h"

#include "engine/core/Time.h"

namespace Quillon::Dunmere {

bool ImageColorGradientActionNode::ReadColor(engine::Color& out) const {
    // Leaves `out` untouched, so the base goes on with the _originalColor it already holds.
    if (!_image) return false;
    out = _image->color();
    return true;
}

void ImageColorGradientActionNode::WriteColor(const engine::Color& color) {
    if (_image) _image->SetColor(color);
}

float ImageColorGradientActionNode::FrameStep() const {
    return engine::Time::unscaledDeltaTime();
}

void ImageColorGradientActionNode::Reflect(engine::TypeBuilder<ImageColorGradientActionNode>& t) {
    t.Base<ColorGradientActionNode>();
    t.Field("_image", &ImageColorGradientActionNode::_image);
}

ENGINE_REGISTER_COMPONENT(ImageColorGradientActionNode);

}  // namespace Quillon::Dunmere
