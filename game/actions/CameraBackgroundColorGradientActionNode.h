// Blends the main camera's background colour in game time. The camera is looked
// up anew at play and on every tick, so a camera swapped mid-blend is followed.
#pragma once

#include "game/actions/ColorGradientActionNode.h"

namespace Quillon::Dunmere {

class CameraBackgroundColorGradientActionNode : public ColorGradientActionNode {
public:
    static void Reflect(engine::TypeBuilder<CameraBackgroundColorGradientActionNode>& t);

protected:
    bool ReadColor(engine::Color& out) const override;
    void WriteColor(const engine::Color& color) override;
    float FrameStep() const override;
};

}  // namespace Quillon::Dunmere
