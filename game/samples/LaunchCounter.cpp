/*
 * Start bumps the stored launch count, then sets off a delayed call and a sequence that run side
 * by side. With the default fields, beats come at about 1, 2 and 3 seconds and Announce at 1.5,
 * between the first two.
 */
#include "game/samples/LaunchCounter.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace Quillon::Dunmere {

void LaunchCounter::Start() {
    int launches = engine::PlayerPrefs::GetInt("LaunchCount", 0) + 1;
    engine::PlayerPrefs::SetInt("LaunchCount", launches);
    engine::Debug::Log("Launch " + std::to_string(launches));
    // The string matches the operation name given in Reflect; keep the two the same.
    Invoke("Announce", _announceDelay);
    StartSequence(BeatSequence());
}

void LaunchCounter::Announce() {
    engine::Debug::Log("Announce");
    engine::PlayerPrefs::SetString("LastAnnounce", name());
}

engine::Sequence LaunchCounter::BeatSequence() {
    // With _beats at 0 or less the sequence ends at once and "Beats" is not written.
    for (int beat = 1; beat <= _beats; ++beat) {
        co_await engine::WaitForSeconds(_beatInterval);
        engine::Debug::Log("Beat " + std::to_string(beat));
        engine::PlayerPrefs::SetInt("Beats", beat);
    }
}

void LaunchCounter::Reflect(engine::TypeBuilder<LaunchCounter>& t) {
    t.Field("_beats", &LaunchCounter::_beats);
    t.Field("_beatInterval", &LaunchCounter::_beatInterval);
    t.Field("_announceDelay", &LaunchCounter::_announceDelay);
    t.Operation("Announce", &LaunchCounter::Announce);
}

ENGINE_REGISTER_COMPONENT(LaunchCounter);

}  // namespace Quillon::Dunmere
