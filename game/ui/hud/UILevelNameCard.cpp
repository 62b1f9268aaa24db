/*
 * Runs a timed title card for the level. Start fills in the number and subtitle, or switches the
 * object off when there is no number to show; Update then adds up the age and passes it to Show,
 * which derives opacity and position from AlphaAt. When ShowTime is reached, the object switches
 * itself off.
 */
#include "game/ui/hud/UILevelNameCard.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/LevelDataHolder.h"
#include "game/level/GameCore.h"
#include "game/localization/UILevelSubtitledController.h"
#include "game/ui/mainmenu/UILevelCard.h"

namespace Quillon::Dunmere {

namespace {
// Eases between 0 and 1 with a flat start and end: 0.25 gives about 0.156, 0.5 gives 0.5.
float Smooth(float t) {
    t = engine::Mathf::Clamp01(t);
    return t * t * (3 - 2 * t);
}
}  // namespace

// With the default times, age 0.325 is halfway through the fade-in and gives 0.5, ages from 0.5 to
// 1.1 give 1, and age 1.3 is halfway through the fade-out and gives 0.5 again.
float UILevelNameCard::AlphaAt(float age) const {
    const float in = age - _delay;
    if (in < 0) return 0;
    // A fade-in of 0 cannot divide by zero here: the elapsed time is at least 0, so this test
    // fails and the hold begins at once.
    if (in < _fadeIn) return Smooth(in / _fadeIn);
    const float out = in - _fadeIn - _hold;
    if (out < 0) return 1;
    return _fadeOut > 0 ? 1 - Smooth(out / _fadeOut) : 0.0f;
}

void UILevelNameCard::Start() {
    const GameCore* core = GameCore::Instance();
    LevelDataHolder* level = core ? core->LevelData() : nullptr;
    const std::string number = level ? UILevelCard::DisplayName(level->SceneName) : "";
    // DisplayName handing back the scene name unchanged means it has no number for it. The null
    // test must come first, as the comparison reads the record.
    if (!level || number == level->SceneName) {
        // The tutorial's record, or a scene with none: no number to show.
        gameObject().SetActive(false);
        return;
    }
    if (!_group || !_number || !_subtitle)
        engine::Debug::LogError(
            engine::Format("UILevelNameCard on '{}' needs _group, _number and _subtitle", name()));
    if (engine::Text* text = _number.Get()) text->SetText(number);
    if (UILevelSubtitledController* subtitle = _subtitle.Get()) {
        // Switched on once it knows its level, so it never looks one up without it.
        subtitle->SetLevelData(level);
        subtitle->gameObject().SetActive(true);
    }
    // Must be read before the first Show, which moves the panel; the authored place is where the
    // rise ends.
    if (engine::RectTransform* panel = _panel.Get()) _panelPlace = panel->anchoredPosition();
    Show(0);
}

void UILevelNameCard::Update() {
    _age += engine::Time::deltaTime();
    if (_age >= ShowTime()) {
        gameObject().SetActive(false);
        return;
    }
    Show(_age);
}

void UILevelNameCard::Show(float age) {
    const float alpha = AlphaAt(age);
    if (engine::CanvasGroup* group = _group.Get()) group->SetAlpha(alpha);
    // Rises into place as it fades in, and stays there as it fades out.
    const float risen = age - _delay < _fadeIn ? alpha : 1.0f;
    // At half opacity during the fade-in, a rise of 28 puts the panel 14 below its place.
    if (engine::RectTransform* panel = _panel.Get())
        panel->SetAnchoredPosition({_panelPlace.x, _panelPlace.y - _rise * (1 - risen)});
}

void UILevelNameCard::Reflect(engine::TypeBuilder<UILevelNameCard>& t) {
    t.Field("_group", &UILevelNameCard::_group);
    t.Field("_panel", &UILevelNameCard::_panel);
    t.Field("_number", &UILevelNameCard::_number);
    t.Field("_subtitle", &UILevelNameCard::_subtitle);
    t.Field("_delay", &UILevelNameCard::_delay);
    t.Field("_fadeIn", &UILevelNameCard::_fadeIn);
    t.Field("_hold", &UILevelNameCard::_hold);
    t.Field("_fadeOut", &UILevelNameCard::_fadeOut);
    t.Field("_rise", &UILevelNameCard::_rise);
}

ENGINE_REGISTER_COMPONENT(UILevelNameCard);

}  // namespace Quillon::Dunmere
