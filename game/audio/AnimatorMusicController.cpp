/*
 * Passes fade requests from animation events to the background music held by the AudioManager.
 * Both operations look the music up again on each call, so nothing here keeps a pointer to it.
 */
#include "game/audio/AnimatorMusicController.h"

#include "engine/core/Log.h"
#include "game/audio/AudioBackgroundMusic.h"
#include "game/audio/AudioManager.h"

namespace Quillon::Dunmere {

namespace {
// Returns null after logging which link is missing, the manager or its music, so callers need only
// test the pointer and the fade is skipped.
AudioBackgroundMusic* Music(const engine::Component& caller) {
    AudioManager* manager = AudioManager::Instance();
    AudioBackgroundMusic* bgm = manager ? manager->BGM() : nullptr;
    if (!bgm)
        engine::Debug::LogError(
            "AnimatorMusicController on '" + caller.name() + "': " +
            (manager ? "the AudioManager has no background music" : "there is no AudioManager"));
    return bgm;
}
}  // namespace

void AnimatorMusicController::FadeInBGM(float fadeTime) {
    if (AudioBackgroundMusic* bgm = Music(*this)) bgm->FadeIn(fadeTime);
}

void AnimatorMusicController::FadeOutBGM(float fadeTime) {
    if (AudioBackgroundMusic* bgm = Music(*this)) bgm->FadeOut(fadeTime);
}

void AnimatorMusicController::Reflect(engine::TypeBuilder<AnimatorMusicController>& t) {
    t.Operation("FadeInBGM", &AnimatorMusicController::FadeInBGM);
    t.Operation("FadeOutBGM", &AnimatorMusicController::FadeOutBGM);
}

ENGINE_REGISTER_COMPONENT(AnimatorMusicController);

}  // namespace Quillon::Dunmere
