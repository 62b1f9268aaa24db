/*
 * Keeps one tape per runtime and switches it between idle, recording and playing. At each input
 * step InputOfFrame either copies the frame's time and events onto the tape, or hands back the
 * taped events and sends the live ones to the replay's controls. During playback the clock reads
 * its frame time through the same cursor, so that time must be asked for before InputOfFrame moves
 * the cursor on.
 */
#include "engine/input/ReplayDeck.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

enum class Mode { Idle, Recording, Playing };

// Each runtime records and plays its own tape.
struct Deck : RuntimeModule {
    Mode mode = Mode::Idle;
    InputTape tape;
    int next = 0;          // the tape frame the coming input step plays
    size_t nextEvent = 0;  // the first event not yet played
    bool paused = false;
    int speed = 1;
    ReplayDeck::Controls controls;
    std::function<void()> left;
    Runtime* runtime = nullptr;  // the one whose clock the tape drives
};

Deck& deck() {
    return Runtime::CurrentModule<Deck>();
}

}  // namespace

void ReplayDeck::StartRecording() {
    // Stopping first takes the tape's time source off the clock. The old replay's left callback is
    // dropped without a call.
    if (deck().mode == Mode::Playing) StopPlayback();
    deck().mode = Mode::Recording;
    deck().tape = {};
}

bool ReplayDeck::Recording() {
    return deck().mode == Mode::Recording;
}

const InputTape& ReplayDeck::Tape() {
    return deck().tape;
}

InputTape ReplayDeck::StopRecording() {
    // Outside recording the caller gets an empty tape, and a tape being played stays in place.
    if (deck().mode != Mode::Recording) return {};
    deck().mode = Mode::Idle;
    return std::exchange(deck().tape, {});
}

void ReplayDeck::StartPlayback(InputTape tape, std::function<void()> left) {
    // This ends only a replay; a recording under way is overwritten by the new tape below.
    StopPlayback();
    Deck& d = deck();
    d.mode = Mode::Playing;
    d.tape = std::move(tape);
    d.next = 0;
    d.nextEvent = 0;
    d.paused = false;
    d.speed = 1;
    d.controls = {};
    d.left = std::move(left);
    d.runtime = Runtime::Current();
    // Past the tape's end the clock runs as it is given again.
    if (d.runtime)
        d.runtime->SetFrameTimeSource([](float live) {
            const Deck& d = deck();
            return d.next < d.tape.Frames() ? d.tape.frameTimes[static_cast<size_t>(d.next)] : live;
        });
}

bool ReplayDeck::Playing() {
    return deck().mode == Mode::Playing;
}

int ReplayDeck::PlayedFrames() {
    return deck().next;
}

bool ReplayDeck::PlaybackEnded() {
    return Playing() && deck().next >= deck().tape.Frames();
}

void ReplayDeck::StopPlayback() {
    Deck& d = deck();
    if (d.mode != Mode::Playing) return;
    if (d.runtime && d.runtime == Runtime::Current()) d.runtime->SetFrameTimeSource({});
    // Controls go too, and StartPlayback also clears them, so SetControls has to follow each
    // StartPlayback.
    d = Deck{};
}

bool ReplayDeck::Paused() {
    return deck().paused;
}

void ReplayDeck::SetPaused(bool paused) {
    deck().paused = paused;
}

int ReplayDeck::Speed() {
    return deck().speed;
}

void ReplayDeck::SetSpeed(int speed) {
    // 0 and negative speeds become 1; 5 becomes 2.
    deck().speed = speed >= 2 ? 2 : 1;
}

int ReplayDeck::FramesPerTick() {
    if (!Playing()) return 1;
    return deck().paused || PlaybackEnded() ? 0 : deck().speed;
}

void ReplayDeck::SetControls(const Controls& controls) {
    deck().controls = controls;
}

void ReplayDeck::Leave() {
    if (!Playing()) return;
    // Moved out first because StopPlayback resets the deck and the callback with it. It runs last,
    // so it may start another playback.
    std::function<void()> left = std::move(deck().left);
    StopPlayback();
    if (left) left();
}

void ReplayDeck::HandleLiveInput(const std::vector<PlatformEvent>& live) {
    using Kind = PlatformEvent::Kind;
    for (const PlatformEvent& e : live) {
        // Asked again for each event: an earlier one may have left the replay, and the rest are
        // then dropped.
        if (!Playing()) return;
        const Controls& c = deck().controls;
        // Only a key going down counts, so one tap of Space toggles the pause once.
        const KeyCode key = e.kind == Kind::KeyDown ? KeyCodeFromName(e.key) : KeyCode::None;
        const bool press = e.kind == Kind::PointerDown;
        if ((press && c.leave.Contains(e.position)) || key == KeyCode::Escape) {
            Leave();
        } else if ((press && c.pause.Contains(e.position)) || key == KeyCode::Space ||
                   key == KeyCode::GamepadSouth) {
            SetPaused(!Paused());
        } else if ((press && c.speed.Contains(e.position)) || key == KeyCode::RightArrow ||
                   key == KeyCode::Tab) {
            SetSpeed(Speed() == 1 ? 2 : 1);
        }
    }
}

std::vector<PlatformEvent> ReplayDeck::InputOfFrame(std::vector<PlatformEvent> live,
                                                    float frameTime) {
    Deck& d = deck();
    // Closing the window is the player's alone, never taped nor held back.
    std::vector<PlatformEvent> quit;
    std::erase_if(live, [&](const PlatformEvent& e) {
        if (e.kind != PlatformEvent::Kind::Quit) return false;
        quit.push_back(e);
        return true;
    });
    if (d.mode == Mode::Recording) {
        // The count before the push is this frame's index: 0 for the first.
        const int frame = d.tape.Frames();
        d.tape.frameTimes.push_back(frameTime);
        for (const PlatformEvent& e : live) d.tape.events.push_back({frame, e});
        live.insert(live.end(), quit.begin(), quit.end());
        return live;
    }
    if (d.mode != Mode::Playing) {
        live.insert(live.end(), quit.begin(), quit.end());
        return live;
    }
    std::vector<PlatformEvent> taped;
    // With next at 5 and events at frames 5, 5 and 7, this takes the first two and leaves the
    // third waiting.
    while (d.nextEvent < d.tape.events.size() && d.tape.events[d.nextEvent].frame <= d.next)
        taped.push_back(d.tape.events[d.nextEvent++].event);
    if (d.next < d.tape.Frames()) ++d.next;
    // Must come after the cursor has moved: leaving resets the deck, and the callback may put in a
    // new tape. The events already gathered still go out this frame.
    HandleLiveInput(live);
    taped.insert(taped.end(), quit.begin(), quit.end());
    return taped;
}

}  // namespace engine
