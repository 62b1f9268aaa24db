// Blends a sprite renderer's colour in game time; it freezes while the game
// clock is stopped.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actions/ColorGradientActionNode.h"

namespace Quillon::Dunmere {

class SpriteColorGradientActionNode : public ColorGradientActionNode {
public:
    static void Reflect(engine::TypeBuilder<SpriteColorGradientActionNode>& t);

protected:
    bool ReadColor(engine::Color& out) const override;
    void WriteColor(const engine::Color& color) override;
    float FrameStep() const override;

private:
    engine::Ref<engine::SpriteRenderer> _sprite;
};

}  // namespace Quillon::Dunmere
