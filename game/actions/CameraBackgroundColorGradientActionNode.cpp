/*
 * Supplies the target and clock for the blend that ColorGradientActionNode drives: it reads the
 * colour once at play, then writes on each Update while Playing.
 */
#include "game/actions/CameraBackgroundColorGradientActionNode.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Quillon::Dunmere {

bool CameraBackgroundColorGradientActionNode::ReadColor(engine::Color& out) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    out = camera->backgroundColor();
    return true;
}

void CameraBackgroundColorGradientActionNode::WriteColor(const engine::Color& color) {
    // Without a main camera the write is skipped but the base's timer still advances, so a camera
    // appearing later joins mid-blend.
    if (engine::Camera* camera = engine::Camera::main()) camera->SetBackgroundColor(color);
}

float CameraBackgroundColorGradientActionNode::FrameStep() const {
    return engine::Time::deltaTime();
}

void CameraBackgroundColorGradientActionNode::Reflect(
    engine::TypeBuilder<CameraBackgroundColorGradientActionNode>& t) {
    t.Base<ColorGradientActionNode>();
}

ENGINE_REGISTER_COMPONENT(CameraBackgroundColorGradientActionNode);

}  // namespace Quillon::Dunmere
