// The orthographic camera that maps the world onto the screen: its
// transform is the view centre, the size is half the view height in units.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Reflect.h"

namespace engine {

class Camera : public Component {
public:
    // The enabled camera tagged "MainCamera", else the first enabled one; may be null.
    static Camera* main();

    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    const Color& backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& c) { _backgroundColor = c; }
    int depth() const { return _depth; }

    // Screen pixels (origin bottom-left, y up) to world units and back; z passes through.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Screen pixels per world unit at the current screen height.
    float PixelsPerUnit() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Camera>& t);

private:
    float _orthographicSize = 5.0f;
    Color _backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};
    int _depth = 0;
};

}  // namespace engine
