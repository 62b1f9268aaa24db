/*
 * Plays the trailer as a chain of delayed calls in which each step schedules the next: Active01,
 * then Active02, then Active03, which ends it. Update listens for the two replay keys beside that
 * chain. Delayed calls go by name, so the strings have to match the operations registered in
 * Reflect.
 */
#include "game/title/Traler.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/data/PrefsKeys.h"

namespace Quillon::Dunmere {

namespace {
constexpr float kActive02Delay = 1.5f;
constexpr float kActive03Delay = 2.0f;
// The trailer is recorded in English.
constexpr int kTrailerLanguage = 0;
}  // namespace

void Traler::Start() {
    // With _time at 0 the steps fall at about 0, 1.5 and 3.5 seconds; a larger _time shifts all
    // three.
    Invoke("Active01", _time);
    // This is the same preference the title reads, so it replaces the player's stored language and
    // the title no longer treats the game as a first start.
    engine::PlayerPrefs::SetInt(PrefsKeys::SystemLanguage, kTrailerLanguage);
}

void Traler::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Keypad1)) {
        engine::SceneManager::LoadScene(0);
        engine::PlayerPrefs::SetInt(PrefsKeys::SystemLanguage, kTrailerLanguage);
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Keypad2)) {
        // Repeats the body of Active02, so _obj02 shows for two seconds before Active03 takes
        // over.
        SetActive(_obj02, "_obj02", true);
        Invoke("Active03", kActive03Delay);
    }
}

void Traler::Active01() {
    SetActive(_obj01, "_obj01", true);
    Invoke("Active02", kActive02Delay);
}

void Traler::Active02() {
    SetActive(_obj02, "_obj02", true);
    Invoke("Active03", kActive03Delay);
}

void Traler::Active03() {
    // _obj02 gives way to _obj03 within one call, while _obj01 stays on from the first step.
    SetActive(_obj02, "_obj02", false);
    SetActive(_obj03, "_obj03", true);
    if (_spriteRenderer)
        _spriteRenderer->SetSprite(_sprite01.Get());
    else
        engine::Debug::LogError("Traler on '" + name() + "' has no _spriteRenderer");
}

void Traler::SetActive(const engine::Ref<engine::GameObject>& object, const char* field,
                       bool active) {
    if (object)
        object->SetActive(active);
    else
        engine::Debug::LogError("Traler on '" + name() + "' has no " + field);
}

void Traler::Reflect(engine::TypeBuilder<Traler>& t) {
    t.Field("_time", &Traler::_time);
    t.Field("_spriteRenderer", &Traler::_spriteRenderer);
    t.Field("_sprite01", &Traler::_sprite01);
    t.Field("_obj01", &Traler::_obj01);
    t.Field("_obj02", &Traler::_obj02);
    t.Field("_obj03", &Traler::_obj03);
    t.Field("_obj04", &Traler::_obj04);
    t.Operation("Active01", &Traler::Active01);
    t.Operation("Active02", &Traler::Active02);
    t.Operation("Active03", &Traler::Active03);
}

ENGINE_REGISTER_COMPONENT(Traler);

}  // namespace Quillon::Dunmere
