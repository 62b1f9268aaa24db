/*
 * Records a level visit, or plays an armed replay in its place, with the state kept in one Visit
 * module per runtime. SceneStarted picks between the two; AttemptStarted then marks the frame and
 * time that TrackRunner, GoalReached and AttemptEnded measure from. AttemptEnded joins the visit's
 * header, the tape and the marks into a Replay, and offers it to BestRuns if it was completed and
 * not itself a replay. Arm leaves a replay waiting for its scene, and a small module puts the
 * clock back while the old scene unloads.
 */
#include "game/replay/RunRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeModule.h"
#include "engine/core/Time.h"
#include "engine/input/ReplayDeck.h"
#include "engine/services/Device.h"
#include "engine/services/Random.h"
#include "game/replay/BestRuns.h"
#include "game/replay/RunFingerprint.h"

namespace Quillon::Dunmere {

namespace {

// What the run's recorder holds; each runtime records its own attempts.
struct Visit : engine::RuntimeModule {
    engine::Replay start;  // the visit's header: scene, content, screen, random, clock
    bool attemptOn = false;
    int attemptStart = 0;
    double attemptStartTime = 0;
    // Is -1 until the attempt reaches the goal; from 0 up it stops the track from growing.
    int goalFrame = -1;
    double goalTime = 0;
    std::vector<engine::TrackPoint> track;
    float trackStart = 0;
    std::optional<engine::Replay> last;
    std::optional<engine::Replay> armed;
    std::function<void()> left;
    std::optional<engine::Replay> playing;
    bool clockSet = false;  // the armed replay's clock was put back as its scene loaded
};

Visit& visit() {
    return engine::Runtime::CurrentModule<Visit>();
}

// The clock as the tape's first frame finds it: a scene loaded before any frame
// (a headless start) is first played in the frame that counts one more.
engine::ReplayClock ClockNow(const engine::TimeState& t) {
    return {t.time,        t.unscaledTime, t.fixedTime,
            t.accumulator, t.timeScale,    t.frameCount + (t.inFrame ? 0 : 1)};
}

void SetClock(engine::TimeState& t, const engine::ReplayClock& c) {
    t.time = c.time;
    t.unscaledTime = c.unscaledTime;
    t.fixedTime = c.fixedTime;
    t.accumulator = c.accumulator;
    t.timeScale = c.timeScale;
    t.frameCount = c.frameCount;
}

// The clock goes back to the replay's as the old scene makes way, before any
// object of the level wakes and schedules by it.
class ReplayClockModule : public engine::RuntimeModule {
public:
    void SceneUnloading(engine::Scene&) override {
        Visit& v = visit();
        // Acts once for each armed replay: clockSet keeps a further unload from rewinding the
        // clock again.
        if (!v.armed || v.clockSet) return;
        SetClock(engine::Runtime::Current()->timeData(), v.armed->clock);
        v.clockSet = true;
    }
};

void StartPlaying(engine::TimeState& clock) {
    Visit& v = visit();
    v.playing = std::move(v.armed);
    v.armed.reset();
    // If no scene unloaded since arming, the clock has not been put back yet and is set here.
    // Otherwise it is left alone, as objects of the level may already have scheduled by it. The
    // exchange also clears the flag for the next replay.
    if (!std::exchange(v.clockSet, false)) SetClock(clock, v.playing->clock);
    engine::Random::state().SetWords(v.playing->random);
    if (v.playing->screenWidth != engine::Screen::width() ||
        v.playing->screenHeight != engine::Screen::height())
        engine::Debug::Log(
            engine::Format("The replay of {} was played on a {}x{} screen and plays here on {}x{}",
                           v.playing->scene, v.playing->screenWidth, v.playing->screenHeight,
                           engine::Screen::width(), engine::Screen::height()));
    // When playback ends, playing is cleared first, so Playing() is already null inside the
    // callback. Taking left out before calling it makes it run once and lets it arm another replay
    // without that one's callback being wiped.
    engine::ReplayDeck::StartPlayback(v.playing->tape, [] {
        visit().playing.reset();
        if (auto left = std::exchange(visit().left, {})) left();
    });
}

}  // namespace

void RunRecorder::SceneStarted(const std::string& scene) {
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) return;
    Visit& v = visit();
    v.attemptOn = false;
    v.goalFrame = -1;
    v.track.clear();
    if (v.armed && v.armed->scene == scene) return StartPlaying(rt->timeData());
    if (v.armed) {
        engine::Debug::LogError("A replay of " + v.armed->scene + " was armed, but " + scene +
                                " loaded; it is dropped");
        v.armed.reset();
    }
    v.playing.reset();
    engine::Replay& start = v.start;
    start = engine::Replay{};
    start.scene = scene;
    start.contentVersion = LevelContentVersion(scene);
    start.screenWidth = engine::Screen::width();
    start.screenHeight = engine::Screen::height();
    // Random state and clock are taken here, at the same point of the load where StartPlaying
    // restores the random state, so a replay draws the same numbers.
    start.random = engine::Random::state().Words();
    start.clock = ClockNow(rt->timeData());
    engine::ReplayDeck::StartRecording();
}

void RunRecorder::SceneEnded() {
    visit().attemptOn = false;
    if (engine::ReplayDeck::Recording()) engine::ReplayDeck::StopRecording();
    // A replay's level that goes away takes the replay with it.
    if (engine::ReplayDeck::Playing()) engine::ReplayDeck::Leave();
}

// Playback does not record, so the position comes from the frames played; while recording it is
// the length of the tape so far.
int RunRecorder::CurrentFrame() {
    return engine::ReplayDeck::Playing() ? engine::ReplayDeck::PlayedFrames()
                                         : engine::ReplayDeck::Tape().Frames();
}

void RunRecorder::AttemptStarted() {
    Visit& v = visit();
    v.attemptOn = true;
    v.attemptStart = CurrentFrame();
    v.attemptStartTime = engine::Time::time();
    v.goalFrame = -1;
    v.track.clear();
}

// Gives 0 once the attempt is off, so AttemptEnded has to read it before it clears attemptOn.
double RunRecorder::AttemptTime() {
    return visit().attemptOn
               ? engine::Runtime::Current()->timeData().time - visit().attemptStartTime
               : 0.0;
}

bool RunRecorder::AttemptRunning() {
    return visit().attemptOn;
}

void RunRecorder::GoalReached() {
    Visit& v = visit();
    v.goalFrame = CurrentFrame();
    v.goalTime = AttemptTime();
}

namespace {

// Stores position and scale as whole hundredths and the angle as whole degrees from -180 to 180: x
// 1.5 becomes 150, an angle of 350 becomes -10 and -270 becomes 90. Clamping before the
// multiplication keeps the result within 10,000,000 either way, which fits an int; scale ends
// within 10 times either way.
engine::TrackPoint Quantised(engine::Vector2 position, float angle, float scaleX) {
    const auto hundredths = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, -1e5f, 1e5f) * 100));
    };
    float turn = std::fmod(angle, 360.0f);
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    return {hundredths(position.x), hundredths(position.y), static_cast<int>(std::lround(turn)),
            std::clamp(hundredths(scaleX), -1000, 1000)};
}

}  // namespace

void RunRecorder::TrackRunner(engine::Vector2 position, float angle, float scaleX) {
    Visit& v = visit();
    if (!v.attemptOn || v.goalFrame >= 0) return;
    const double now = AttemptTime();
    const double period = v.start.trackPeriod;
    if (v.track.empty()) v.trackStart = static_cast<float>(now);
    const engine::TrackPoint point = Quantised(position, angle, scaleX);
    // Steps without a runner (a death, a respawn) hold its last place, so every point
    // stays on the attempt's time.
    while (v.track.size() < engine::Replay::kMostTrackPoints &&
           now + 1e-9 >= v.trackStart + static_cast<double>(v.track.size()) * period) {
        // Point k is due at trackStart + k * period, and one call may fill several. With period
        // 0.1, start 0, three points kept and now 0.52, points 3 and 4 repeat point 2, and point 5
        // (due at 0.5, before 0.6) takes the new pose. The 1e-9 absorbs rounding, so a step that
        // lands on a due time is not counted late.
        const bool current =
            now + 1e-9 < v.trackStart + static_cast<double>(v.track.size() + 1) * period;
        v.track.push_back(current || v.track.empty() ? point : v.track.back());
    }
}

const std::vector<engine::TrackPoint>& RunRecorder::Track() {
    return visit().track;
}

float RunRecorder::TrackStart() {
    return visit().trackStart;
}

int RunRecorder::AttemptStartFrame() {
    return visit().attemptStart;
}

// A second call for the same attempt returns at once, because the first clears attemptOn. In
// playback the result starts as a copy of the playing replay and keeps its whole tape, while the
// marks, track and state hash are taken anew from what just played.
void RunRecorder::AttemptEnded(bool completed, int score, const std::string& rank) {
    Visit& v = visit();
    if (!v.attemptOn) return;
    const bool playing = engine::ReplayDeck::Playing();
    engine::Replay r = playing && v.playing ? *v.playing : v.start;
    const int end = CurrentFrame();
    if (!playing) r.tape = engine::ReplayDeck::Tape().Through(end);
    r.attemptStart = v.attemptStart;
    // Held to the last index of the tape: with 120 frames, an end of 120 becomes 119, and an empty
    // tape gives 0.
    r.attemptEnd = std::min(end, std::max(r.tape.Frames() - 1, 0));
    r.outcome = completed ? "completed" : "failed";
    r.score = score;
    r.rank = rank;
    r.goalFrame = completed ? v.goalFrame : -1;
    // A completed attempt is timed to the goal, not to this later call; a failed one, or one with
    // no goal marked, is timed to now.
    r.attemptTime = completed && v.goalFrame >= 0 ? v.goalTime : AttemptTime();
    r.track = v.track;
    r.trackStart = v.trackStart;
    r.stateHash = RunStateHash();
    v.attemptOn = false;
    v.last = std::move(r);
    // What a replay does is never the player's progress.
    if (!playing && completed) BestRuns::Offer(*v.last);
}

const std::optional<engine::Replay>& RunRecorder::LastAttempt() {
    return visit().last;
}

// Replaces a replay still waiting, along with its callback. Clearing clockSet makes the next
// unload set the new replay's clock.
void RunRecorder::Arm(engine::Replay replay, std::function<void()> left) {
    visit().armed = std::move(replay);
    visit().left = std::move(left);
    visit().clockSet = false;
    if (engine::Runtime* rt = engine::Runtime::Current()) rt->GetOrAddModule<ReplayClockModule>();
}

bool RunRecorder::Armed() {
    return visit().armed.has_value();
}

// Points into the Visit, so it must not be kept past the end of playback or the next scene start.
const engine::Replay* RunRecorder::Playing() {
    return visit().playing ? &*visit().playing : nullptr;
}

}  // namespace Quillon::Dunmere
