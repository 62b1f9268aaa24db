// Blends a UI text's colour in game time; it freezes while the game clock is
// stopped.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/actions/ColorGradientActionNode.h"

namespace Quillon::Dunmere {

class TextColorGradientActionNode : public ColorGradientActionNode {
public:
    static void Reflect(engine::TypeBuilder<TextColorGradientActionNode>& t);

protected:
    bool ReadColor(engine::Color& out) const override;
    void WriteColor(const engine::Color& color) override;
    float FrameStep() const override;

private:
    engine::Ref<engine::Text> _text;
};

}  // namespace Quillon::Dunmere
