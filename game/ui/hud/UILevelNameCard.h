// The card that names a level as it opens: its number and its subtitle from
// the catalogue, in the player's language, fading in and out over the empty
// stage before the runner comes, without taking a tap. A scene whose record
// has no level number (the tutorial) shows none.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace Quillon::Dunmere {

class UILevelSubtitledController;

class UILevelNameCard : public engine::Component {
public:
    // How much of the card shows `age` seconds after the level opened: 0 before
    // and after, 1 while it holds.
    float AlphaAt(float age) const;
    float ShowTime() const { return _delay + _fadeIn + _hold + _fadeOut; }

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<UILevelNameCard>& t);

private:
    void Show(float age);

    engine::Ref<engine::CanvasGroup> _group;
    engine::Ref<engine::RectTransform> _panel;
    engine::Ref<engine::Text> _number;
    engine::Ref<UILevelSubtitledController> _subtitle;
    // Seconds of the level's own clock, so a pause holds the card where it is.
    float _delay = 0.15f;
    float _fadeIn = 0.35f;
    float _hold = 0.6f;
    float _fadeOut = 0.4f;
    // Design pixels the panel rises while it fades in.
    float _rise = 28;

    float _age = 0;
    engine::Vector2 _panelPlace;
};

}  // namespace Quillon::Dunmere
