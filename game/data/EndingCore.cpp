/*
 * Records the end of the game by storing 1 in the preferences; calling the operation again writes
 * the same value.
 */
#include "game/data/EndingCore.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/data/PrefsKeys.h"

namespace Quillon::Dunmere {

void EndingCore::SetGameEnded() {
    engine::PlayerPrefs::SetInt(PrefsKeys::GameEnded, 1);
}

void EndingCore::Reflect(engine::TypeBuilder<EndingCore>& t) {
    t.Operation("SetGameEnded", &EndingCore::SetGameEnded);
}

ENGINE_REGISTER_COMPONENT(EndingCore);

}  // namespace Quillon::Dunmere
