/*
 * Converts between screen pixels and world units for an orthographic view, and picks the main
 * camera. OnEnable and OnDisable keep this camera in the render module's list, which main()
 * searches. Both conversions share PixelsPerUnit and the transform's position, so they must change
 * together.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderModule.h"
#include "engine/services/Device.h"

namespace engine {

Camera* Camera::main() {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    RenderModule* module = rt->GetModule<RenderModule>();
    if (!module) return nullptr;
    Camera* first = nullptr;
    for (const Ref<Camera>& c : module->Cameras()) {
        if (!c || !c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c.Get();
        // Kept as the fallback while the loop goes on looking for a tagged camera.
        if (!first) first = c.Get();
    }
    return first;
}

float Camera::PixelsPerUnit() const {
    // The floor keeps a zero or negative size from dividing by zero or flipping the view. Size 5
    // on a 1080 pixel high screen gives 1080 / 10 = 108.
    float size = _orthographicSize > 1e-4f ? _orthographicSize : 1e-4f;
    return static_cast<float>(Screen::height()) / (2.0f * size);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    float ppu = PixelsPerUnit();
    Vector3 centre = transform().position();
    return {centre.x + (screen.x - Screen::width() * 0.5f) / ppu,
            centre.y + (screen.y - Screen::height() * 0.5f) / ppu, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    float ppu = PixelsPerUnit();
    Vector3 centre = transform().position();
    return {(world.x - centre.x) * ppu + Screen::width() * 0.5f,
            (world.y - centre.y) * ppu + Screen::height() * 0.5f, world.z};
}

void Camera::OnEnable() {
    RenderModule::Get().AddCamera(this);
}
void Camera::OnDisable() {
    RenderModule::Get().RemoveCamera(this);
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::_orthographicSize);
    t.Field("backgroundColor", &Camera::_backgroundColor);
    t.Field("depth", &Camera::_depth);
    t.Operation("SetOrthographicSize", &Camera::SetOrthographicSize);
}

ENGINE_REGISTER_COMPONENT(Camera);

}  // namespace engine
