// Blends a UI image's colour. Its timer runs on unscaled time, so the blend
// keeps moving under a stopped game clock (behind the pause and end menus).
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/actions/ColorGradientActionNode.h"

namespace Quillon::Dunmere {

class ImageColorGradientActionNode : public ColorGradientActionNode {
public:
    static void Reflect(engine::TypeBuilder<ImageColorGradientActionNode>& t);

protected:
    bool ReadColor(engine::Color& out) const override;
    void WriteColor(const engine::Color& color) override;
    float FrameStep() const override;

private:
    engine::Ref<engine::Image> _image;
};

}  // namespace Quillon::Dunmere
