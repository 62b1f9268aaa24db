// Stages the trailer: shows its pieces one after another on a timer, in
// English, and lets the person recording replay it from the keypad
// (1 starts over from the first scene, 2 replays the last two steps).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Quillon::Dunmere {

class Traler : public engine::Component {
public:
    void Start() override;
    void Update() override;
    void Active01();
    void Active02();
    void Active03();

    static void Reflect(engine::TypeBuilder<Traler>& t);

private:
    void SetActive(const engine::Ref<engine::GameObject>& object, const char* field, bool active);

    float _time = 0;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::Sprite> _sprite01;
    engine::Ref<engine::GameObject> _obj01;
    engine::Ref<engine::GameObject> _obj02;
    engine::Ref<engine::GameObject> _obj03;
    engine::Ref<engine::GameObject> _obj04;  // authored in the trailer scene, not staged
};

}  // namespace Quillon::Dunmere
