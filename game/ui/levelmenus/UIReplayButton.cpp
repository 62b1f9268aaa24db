/*
 * Starts replays of the last attempt or of the level's best run, and writes the last attempt to a
 * file. The last attempt comes from RunRecorder's shared record, which may be empty, so both
 * methods that use it check it first.
 */
#include "game/ui/levelmenus/UIReplayButton.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/DataPaths.h"
#include "game/replay/ReplayWatch.h"
#include "game/replay/RunRecorder.h"

namespace Quillon::Dunmere {

void UIReplayButton::WatchLastAttempt() {
    const auto& last = RunRecorder::LastAttempt();
    // A press while a replay is playing is dropped, so one replay is not started from within
    // another.
    if (!last || RunRecorder::Playing()) return;
    // Leaving the replay opens the level again for the next attempt.
    ReplayWatch::Watch(*last, last->scene);
}

void UIReplayButton::WatchBest() {
    ReplayWatch::WatchBest(_level, engine::SceneManager::GetActiveScene().name());
}

void UIReplayButton::ExportLastAttempt() {
    const auto& last = RunRecorder::LastAttempt();
    if (!last) return;
    // An attempt without a rank is named by its outcome instead. Scene "L01S02", rank "A" and
    // score 1200 give "L01S02-A-1200.dunmere-replay"; a second export with the same three values
    // overwrites the first.
    const std::string what = last->rank.empty() ? last->outcome : last->rank;
    const std::string path = engine::UserDataFolder() + last->scene + "-" + what + "-" +
                             std::to_string(last->score) + ".dunmere-replay";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << engine::WriteReplay(*last);
    // Buffered bytes may fail only when they are flushed, so the stream is tested after that. A
    // file that did not open fails the same test.
    const bool written = static_cast<bool>(out.flush());
    if (written)
        engine::Debug::Log("Replay exported to " + path);
    else
        engine::Debug::LogError("The replay could not be exported to " + path);
    if (engine::Text* note = _note.Get()) note->SetText(written ? path : "");
}

void UIReplayButton::Reflect(engine::TypeBuilder<UIReplayButton>& t) {
    t.Field("_level", &UIReplayButton::_level);
    t.Field("_note", &UIReplayButton::_note);
    t.Operation("WatchLastAttempt", &UIReplayButton::WatchLastAttempt);
    t.Operation("WatchBest", &UIReplayButton::WatchBest);
    t.Operation("ExportLastAttempt", &UIReplayButton::ExportLastAttempt);
}

ENGINE_REGISTER_COMPONENT(UIReplayButton);

}  // namespace Quillon::Dunmere
