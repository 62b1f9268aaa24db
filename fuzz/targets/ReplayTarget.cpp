// What reads a replay file: the file's checks, the file written back from what
// they accepted, and the tape played on the deck of an empty runtime.
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/PlatformEvents.h"
#include "engine/input/ReplayDeck.h"
#include "engine/input/ReplayFile.h"
#include "engine/platform/Presentation.h"
#include "fuzz/targets/Targets.h"

namespace Quillon::Dunmere::Fuzz {

namespace {
// Enough of a tape to meet every kind of input, short enough to stay quick.
constexpr int kMostFramesPlayed = 600;
}  // namespace

void RunReplay(const uint8_t* data, size_t size) {
    engine::Debug::SetConsoleEcho(false);
    std::string error;
    auto replay = engine::ParseReplay(std::string_view(reinterpret_cast<const char*>(data), size),
                                      "fuzz.dunmere-replay", error);
    if (!replay) return;
    // Whatever was accepted is written so that it reads back.
    auto again = engine::ParseReplay(engine::WriteReplay(*replay), "written.dunmere-replay", error);
    if (!again || again->tape.Frames() != replay->tape.Frames() ||
        again->tape.events.size() != replay->tape.events.size())
        __builtin_trap();
    engine::Runtime rt;
    engine::InstallPresentation(rt);
    rt.CreateEmptyScene("Fuzz");
    engine::PlatformEvents::Clear();
    engine::ReplayDeck::StartPlayback(replay->tape);
    for (int i = 0; i < kMostFramesPlayed && !engine::ReplayDeck::PlaybackEnded(); ++i)
        rt.Frame(1.0f / 60.0f);
    engine::ReplayDeck::StopPlayback();
}

}  // namespace Quillon::Dunmere::Fuzz
