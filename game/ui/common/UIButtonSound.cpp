/*
 * Asks the scene's AudioManager to spawn the button click, or logs an error naming the calling
 * component, so callers need no check of their own.
 */
#include "game/ui/common/UIButtonSound.h"

#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"

namespace Quillon::Dunmere {

void UIButtonSound::Play(const engine::Component& from) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SpawnButtonSFX();
        return;
    }
    engine::Debug::LogError(
        engine::Format("{} on '{}': no AudioManager in the scene for the button sound",
                       from.TypeName(), from.name()));
}

}  // namespace Quillon::Dunmere
