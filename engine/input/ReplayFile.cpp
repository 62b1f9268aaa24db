/*
 * Turns a Replay into JSON text and back, refusing text whose values are out of range or disagree.
 * Reading goes from the header to one reader per key and then to a check across fields; the
 * readers fill a single Replay as they go, and it is returned only if no error was collected.
 * Frame times are stored as runs, and input frames and track points as differences from the entry
 * before, so the order of entries carries meaning. A change to a writer's layout needs the same
 * change in its reader.
 */
#include "engine/input/ReplayFile.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/FileBytes.h"
#include "engine/core/Format.h"
#include "engine/data/BindContext.h"
#include "engine/data/DataNode.h"
#include "engine/data/FieldReaders.h"
#include "engine/data/JsonLimits.h"
#include "engine/input/Input.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// The lower end is above zero, so a tape cannot hold a frame that takes no time or runs backwards.
constexpr FieldRange kFrameTime{1e-6, 1.0};
constexpr FieldRange kPixel{-1e6, 1e6};
constexpr FieldRange kScreenSide{1, 16384};
// The upper end is the largest unsigned 32-bit value, so the cast in ReadRandom cannot overflow.
constexpr FieldRange kWord{0, 4294967295.0};
constexpr FieldRange kClock{0, 1e9};
constexpr FieldRange kTimeScale{0, 100};
constexpr FieldRange kTouch{0, 63};
constexpr FieldRange kScore{-1e9, 1e9};
constexpr FieldRange kTrackPeriod{0.001, 10};
// Counted in bytes, so a name with multi-byte characters reaches the limit with fewer letters.
constexpr size_t kMostNameBytes = 128;

// ---- writing ----------------------------------------------------------------

// The shortest decimal that reads back as the same float, and a whole number without
// a fraction: the file stays small and reads the same bits.
Json Short(float value) {
    // 3.0 is written as 3. The size limit keeps the cast well inside 64 bits; larger values take
    // the decimal path below.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e9f)
        return static_cast<int64_t>(value);
    // Goes through text because widening the float directly would bring out its rounding: 0.1f
    // would be written as 0.10000000149011612 instead of 0.1.
    return std::stod(Format("{}", value));
}

// Folds equal neighbours into [seconds, count] runs: 0.02, 0.02, 0.03 becomes [0.02, 2], [0.03,
// 1]. The times must be exactly equal to share a run, so that reading gives back the same floats.
Json FrameTimesJson(const InputTape& tape) {
    Json runs = Json::array();
    for (size_t i = 0; i < tape.frameTimes.size();) {
        // Moves on to the first frame with another time, so j - i is the length of the run and j
        // is where the next one starts.
        size_t j = i;
        while (j < tape.frameTimes.size() && tape.frameTimes[j] == tape.frameTimes[i]) ++j;
        runs.push_back({Short(tape.frameTimes[i]), j - i});
        i = j;
    }
    return runs;
}

// These names are the ones ReadEvent compares against, so a new kind has to be added in both. Quit
// has no name: the null makes InputJson leave it out of the file.
const char* KindName(PlatformEvent::Kind kind) {
    using Kind = PlatformEvent::Kind;
    switch (kind) {
        case Kind::PointerDown:
            return "down";
        case Kind::PointerMove:
            return "move";
        case Kind::PointerUp:
            return "up";
        case Kind::KeyDown:
            return "keyDown";
        case Kind::KeyUp:
            return "keyUp";
        case Kind::ApplicationPause:
            return "pause";
        case Kind::ApplicationResume:
            return "resume";
        case Kind::GamepadRemoved:
            return "gamepadRemoved";
        case Kind::Quit:
            break;
    }
    return nullptr;
}

// Writes each event's frame as the gap since the event written before it: frames 10, 10 and 25
// become 10, 0 and 15.
Json InputJson(const InputTape& tape) {
    using Kind = PlatformEvent::Kind;
    Json input = Json::array();
    int last = 0;
    for (const TapeEvent& t : tape.events) {
        const char* kind = KindName(t.event.kind);
        if (!kind) continue;
        Json entry = {t.frame - last, kind};
        // Moved only for events that are written. If a skipped event moved it, its gap would be
        // lost and every later event would read back too early.
        last = t.frame;
        const Kind k = t.event.kind;
        if (k == Kind::PointerDown || k == Kind::PointerMove || k == Kind::PointerUp) {
            entry.push_back(Short(t.event.position.x));
            entry.push_back(Short(t.event.position.y));
            // Touch 0 is left out to save space; ReadEvent takes a missing id as 0.
            if (t.event.touchId != 0) entry.push_back(t.event.touchId);
        } else if (k == Kind::KeyDown || k == Kind::KeyUp) {
            entry.push_back(t.event.key);
        }
        input.push_back(std::move(entry));
    }
    return input;
}

// Each point as its difference from the one before, flat: a runner moving steadily
// costs a few bytes a point.
Json TrackJson(const Replay& r) {
    // The first point is measured from zero, so it goes out whole. Points (100, 50, 0, 100) and
    // (104, 50, 0, 100) become 100, 50, 0, 100, 4, 0, 0, 0. ReadTrackPoints relies on this order
    // of four.
    Json points = Json::array();
    TrackPoint last{0, 0, 0, 0};
    for (const TrackPoint& p : r.track) {
        for (int d : {p.x - last.x, p.y - last.y, p.angle - last.angle, p.scaleX - last.scaleX})
            points.push_back(d);
        last = p;
    }
    return {{"period", Short(r.trackPeriod)}, {"start", Short(r.trackStart)}, {"points", points}};
}

// ---- reading ----------------------------------------------------------------

bool Name(const DataNode& n, BindContext& c, std::string& out, bool allowEmpty = false) {
    if (!n.IsString()) {
        c.Expected(n, "a string");
        return false;
    }
    // Filled before the length is checked, so a refused name still lands in the field. The error
    // recorded for it makes ParseReplay throw the whole replay away.
    out = n.AsString();
    if (out.size() > kMostNameBytes || (!allowEmpty && out.empty())) {
        c.Error(n, "expected 1 to " + std::to_string(kMostNameBytes) + " bytes");
        return false;
    }
    return true;
}

// Expands the runs FrameTimesJson writes into one time per frame: [0.02, 3] adds 0.02 three times.
// The first bad run ends the reading, leaving the frames before it on the tape.
void ReadFrameTimes(const DataNode& n, BindContext& c, InputTape& tape) {
    if (!n.IsArray()) return c.Expected(n, "a list of [seconds, count] runs");
    double total = 0;
    for (int i = 0; i < n.Size(); ++i) {
        DataNode run = n.At(i);
        double dt = 0, count = 0;
        if (!run.IsArray() || run.Size() != 2) return c.Expected(run, "[seconds, count]");
        if (!ReadNumberIn(run.At(0), c, kFrameTime, dt)) return;
        // Limits the count by the frames read so far, and does so before the insert, so that a few
        // characters of text cannot ask for an enormous list.
        const double room = Replay::kMostFrames - static_cast<double>(tape.frameTimes.size());
        if (!ReadWholeIn(run.At(1), c, {1, room > 1 ? room : 1}, count)) return;
        // Adds up in double, and before the frames are inserted: [0.02, 3000] counts as 60
        // seconds.
        total += dt * count;
        if (total > 36000) return c.Error(run, "the runs add up to more than 36000 seconds");
        tape.frameTimes.insert(tape.frameTimes.end(), static_cast<size_t>(count),
                               static_cast<float>(dt));
    }
    if (tape.frameTimes.empty()) c.Error(n, "expected at least one frame");
}

// [frames since the last, kind, ...]: the kind's values follow.
bool ReadEvent(const DataNode& n, BindContext& c, int& frame, TapeEvent& out) {
    using Kind = PlatformEvent::Kind;
    // Touch stays 0 when the entry has only four values, which is how the writer stores the mouse
    // and the first finger.
    double delta = 0, x = 0, y = 0, touch = 0;
    if (!n.IsArray() || n.Size() < 2 || !n.At(1).IsString()) {
        c.Expected(n, "[frames, kind, ...]");
        return false;
    }
    if (!ReadWholeIn(n.At(0), c, {0, Replay::kMostFrames}, delta)) return false;
    // The caller's running frame: gaps 10, 0 and 15 give frames 10, 10 and 25. A gap cannot be
    // negative, so events land on the tape in frame order, which playback's cursor and CheckFrames
    // both depend on.
    frame += static_cast<int>(delta);
    out.frame = frame;
    const std::string kind = n.At(1).AsString();
    const int size = n.Size();
    if (kind == "down" || kind == "move" || kind == "up") {
        if (size != 4 && size != 5) {
            c.Expected(n, "[frames, \"" + kind + "\", x, y] or with a touch id");
            return false;
        }
        if (!ReadNumberIn(n.At(2), c, kPixel, x) || !ReadNumberIn(n.At(3), c, kPixel, y)) return false;
        if (size == 5 && !ReadWholeIn(n.At(4), c, kTouch, touch)) return false;
        out.event.kind = kind == "down"   ? Kind::PointerDown
                         : kind == "move" ? Kind::PointerMove
                                          : Kind::PointerUp;
        out.event.position = {static_cast<float>(x), static_cast<float>(y)};
        out.event.touchId = static_cast<int>(touch);
        return true;
    }
    if (kind == "keyDown" || kind == "keyUp") {
        // The key is kept as text on the tape, so a name that maps to no key code is refused here,
        // with the list of known names, and does not turn up only when the tape plays.
        if (size != 3 || !n.At(2).IsString() ||
            KeyCodeFromName(n.At(2).AsString()) == KeyCode::None) {
            c.Error(n, "expected [frames, \"" + kind + "\", key] with a key of " + KeyCodeNames());
            return false;
        }
        out.event.kind = kind == "keyDown" ? Kind::KeyDown : Kind::KeyUp;
        out.event.key = n.At(2).AsString();
        return true;
    }
    // These kinds carry no values, so the entry must be exactly two long. A quit is not among
    // them, in step with KindName, and is refused as unknown.
    const bool plain = kind == "pause" || kind == "resume" || kind == "gamepadRemoved";
    if (!plain) {
        c.Error(n.At(1), "unknown input '" + kind +
                             "' (down, move, up, keyDown, keyUp, pause, resume, gamepadRemoved)");
        return false;
    }
    if (size != 2) {
        c.Expected(n, "[frames, \"" + kind + "\"]");
        return false;
    }
    out.event.kind = kind == "pause"    ? Kind::ApplicationPause
                     : kind == "resume" ? Kind::ApplicationResume
                                        : Kind::GamepadRemoved;
    return true;
}

void ReadInput(const DataNode& n, BindContext& c, InputTape& tape) {
    if (!n.IsArray()) return c.Expected(n, "a list of [frames, kind, ...]");
    if (n.Size() > Replay::kMostEvents)
        return c.Error(n, "more than " + std::to_string(Replay::kMostEvents) + " inputs");
    int frame = 0;
    for (int i = 0; i < n.Size(); ++i) {
        TapeEvent e;
        if (!ReadEvent(n.At(i), c, frame, e)) return;
        // Compared with the fixed limit and not the tape's length, because the keys may come in
        // any order and frameTimes may not be read yet; CheckFrames does the exact comparison
        // later. Stopping here also keeps the running frame below twice the limit.
        if (frame >= Replay::kMostFrames) return c.Error(n.At(i), "past the last frame");
        tape.events.push_back(std::move(e));
    }
}

void ReadRandom(const DataNode& n, BindContext& c, Replay& r) {
    if (!n.IsArray() || n.Size() != 4) return c.Expected(n, "the four words of the random state");
    for (int i = 0; i < 4; ++i) {
        double w = 0;
        if (!ReadWholeIn(n.At(i), c, kWord, w)) return;
        // A double holds every 32-bit whole number exactly, so the random state comes back bit for
        // bit.
        r.random[static_cast<size_t>(i)] = static_cast<uint32_t>(w);
    }
}

// Fields that are left out keep the values ReplayClock starts with, and no error is given for
// them.
void ReadClock(const DataNode& n, BindContext& c, ReplayClock& clock) {
    if (!n.IsObject()) return c.Expected(n, "the clock at the start");
    double v = 0;
    for (const std::string& key : n.Keys()) {
        DataNode f = n.Get(key);
        // A known field with a bad value fails its branch and falls through the chain. The last
        // branch therefore tests the names again, so that such a field gets its range error alone
        // and is not also called unknown. A new field has to be added in both places.
        if (key == "time" && ReadNumberIn(f, c, kClock, v))
            clock.time = v;
        else if (key == "unscaledTime" && ReadNumberIn(f, c, kClock, v))
            clock.unscaledTime = v;
        else if (key == "fixedTime" && ReadNumberIn(f, c, kClock, v))
            clock.fixedTime = v;
        else if (key == "accumulator" && ReadNumberIn(f, c, {0, 1}, v))
            clock.accumulator = v;
        else if (key == "timeScale" && ReadNumberIn(f, c, kTimeScale, v))
            clock.timeScale = static_cast<float>(v);
        else if (key == "frame" && ReadWholeIn(f, c, {0, 1e15}, v))
            clock.frameCount = static_cast<int64_t>(v);
        else if (key != "time" && key != "unscaledTime" && key != "fixedTime" &&
                 key != "accumulator" && key != "timeScale" && key != "frame")
            c.Error(f,
                    "unknown clock field (time, unscaledTime, fixedTime, accumulator, "
                    "timeScale, frame)");
    }
}

// Where a track's place may be: on a map a hundred thousand units across, turned
// half a turn either way, scaled ten times at most.
constexpr FieldRange kTrackPlace{-1e7, 1e7};
constexpr FieldRange kTrackAngle{-180, 180};
constexpr FieldRange kTrackScale{-1000, 1000};

// Four whole numbers a point: x, y, angle and x scale, each the difference from the
// point before (the first from zero); what they add up to must stay in range.
void ReadTrackPoints(const DataNode& points, BindContext& c, Replay& r) {
    // An empty list passes and gives a track without points.
    if (!points.IsArray() || points.Size() % 4 != 0)
        return c.Expected(points, "a list of [dx, dy, dAngle, dScaleX] differences, four a point");
    if (points.Size() / 4 > Replay::kMostTrackPoints)
        return c.Error(points, "more than " + std::to_string(Replay::kMostTrackPoints) + " points");
    // In the order TrackJson writes the four numbers; k picks both the range and the sum.
    const FieldRange* ranges[] = {&kTrackPlace, &kTrackPlace, &kTrackAngle, &kTrackScale};
    double sum[4] = {0, 0, 0, 0};
    for (int i = 0; i < points.Size(); i += 4) {
        for (int k = 0; k < 4; ++k) {
            const FieldRange& range = *ranges[k];
            double d = 0;
            // One step may be twice as large as the range's end: turning from -180 to 180 is a
            // difference of 360. What has to stay in range is the sum, checked next.
            if (!ReadWholeIn(points.At(i + k), c, {2 * range.min, 2 * range.max}, d)) return;
            sum[k] += d;
            if (sum[k] < range.min || sum[k] > range.max)
                return c.Error(points.At(i + k), Format("the point adds up to {} (from {} to {})",
                                                        sum[k], range.min, range.max));
        }
        // The sums are in range by now, and the widest range, ten million either way, fits an int.
        r.track.push_back({static_cast<int>(sum[0]), static_cast<int>(sum[1]),
                           static_cast<int>(sum[2]), static_cast<int>(sum[3])});
    }
}

void ReadTrack(const DataNode& n, BindContext& c, Replay& r) {
    // Only period and points are required; without start, the replay's own starting value stays.
    if (!n.IsObject() || !n.Has("period") || !n.Has("points"))
        return c.Expected(n, "{\"period\": seconds, \"start\": seconds, \"points\": [...]}");
    double v = 0;
    for (const std::string& key : n.Keys()) {
        DataNode f = n.Get(key);
        // Known fields are named again in the last branch for the same reason as in ReadClock.
        if (key == "period" && ReadNumberIn(f, c, kTrackPeriod, v))
            r.trackPeriod = static_cast<float>(v);
        else if (key == "start" && ReadNumberIn(f, c, {0, 36000}, v))
            r.trackStart = static_cast<float>(v);
        else if (key == "points")
            ReadTrackPoints(f, c, r);
        else if (key != "period" && key != "start")
            c.Error(f, "unknown track field (period, start, points)");
    }
}

void ReadAttempt(const DataNode& n, BindContext& c, Replay& r) {
    if (!n.IsObject()) return c.Expected(n, "the attempt's frames and outcome");
    double v = 0;
    for (const std::string& key : n.Keys()) {
        DataNode f = n.Get(key);
        // The tape's length may not be known yet, so this takes any frame up to the fixed limit.
        // CheckFrames narrows it to the tape.
        if (key == "start" && ReadWholeIn(f, c, {0, Replay::kMostFrames}, v))
            r.attemptStart = static_cast<int>(v);
        else if (key == "end" && ReadWholeIn(f, c, {0, Replay::kMostFrames}, v))
            r.attemptEnd = static_cast<int>(v);
        else if (key == "goalFrame" && ReadWholeIn(f, c, {-1, Replay::kMostFrames}, v))
            r.goalFrame = static_cast<int>(v);
        else if (key == "time" && ReadNumberIn(f, c, {0, 36000}, v))
            r.attemptTime = v;
        else if (key == "score" && ReadWholeIn(f, c, kScore, v))
            r.score = static_cast<int>(v);
        else if (key == "rank")
            Name(f, c, r.rank, true);
        else if (key == "outcome") {
            // The words are compared only once Name has accepted the value, so an outcome that is
            // too long or not a string gets one error and not two.
            if (Name(f, c, r.outcome, true) && r.outcome != "completed" && r.outcome != "failed" &&
                !r.outcome.empty())
                c.Error(f, "expected \"completed\", \"failed\" or \"\"");
        } else if (key != "start" && key != "end" && key != "goalFrame" && key != "time" &&
                   key != "score")
            c.Error(f, "unknown attempt field (start, end, goalFrame, time, score, rank, outcome)");
    }
}

// Runs before any other key is read, so a file of another kind or version gets one clear error
// instead of a list of unknown keys.
bool CheckHeader(const DataNode& root, BindContext& c) {
    if (!root.IsObject()) {
        c.Expected(root, "a replay object");
        return false;
    }
    if (!root.Has("format") || !root.Get("format").IsString() ||
        root.Get("format").AsString() != Replay::kFormat) {
        // Points at the field when it is there with a wrong value, and at the whole object when it
        // is missing.
        c.Error(root.Has("format") ? root.Get("format") : root,
                std::string("expected \"format\": \"") + Replay::kFormat + "\"");
        return false;
    }
    double version = 0;
    if (!root.Has("version")) {
        c.Error(root, "expected \"version\"");
        return false;
    }
    // The range has the same number at both ends, so exactly one version is accepted.
    return ReadWholeIn(root.Get("version"), c, {Replay::kVersion, Replay::kVersion}, version);
}

void ReadKey(const std::string& key, const DataNode& v, BindContext& c, Replay& r) {
    double w = 0, h = 0;
    // CheckHeader has dealt with these two; without this line they would be reported as unknown
    // keys.
    if (key == "format" || key == "version") return;
    if (key == "scene")
        Name(v, c, r.scene);
    else if (key == "content")
        Name(v, c, r.contentVersion, true);
    else if (key == "screen") {
        if (!v.IsArray() || v.Size() != 2) return c.Expected(v, "[width, height] in pixels");
        // The size is set only when both sides are good, and a bad width hides any error in the
        // height.
        if (ReadWholeIn(v.At(0), c, kScreenSide, w) && ReadWholeIn(v.At(1), c, kScreenSide, h)) {
            r.screenWidth = static_cast<int>(w);
            r.screenHeight = static_cast<int>(h);
        }
    } else if (key == "random")
        ReadRandom(v, c, r);
    else if (key == "clock")
        ReadClock(v, c, r.clock);
    else if (key == "frameTimes")
        ReadFrameTimes(v, c, r.tape);
    else if (key == "input")
        ReadInput(v, c, r.tape);
    else if (key == "attempt")
        ReadAttempt(v, c, r);
    else if (key == "track")
        ReadTrack(v, c, r);
    else if (key == "state")
        Name(v, c, r.stateHash, true);
    else
        c.Error(v,
                "unknown key (format, version, scene, content, screen, random, clock, "
                "frameTimes, input, attempt, track, state)");
}

// What the fields say together: every frame they name lies on the tape.
void CheckFrames(const DataNode& root, BindContext& c, const Replay& r) {
    const int frames = r.tape.Frames();
    // Goes through all three names, so every missing one is reported at once. The other keys may
    // be left out and keep the Replay's starting values.
    for (const char* key : {"scene", "frameTimes", "screen"})
        if (!root.Has(key)) c.Error(root, std::string("expected \"") + key + "\"");
    // Without frameTimes the tape has 0 frames, and the checks below would add errors that only
    // follow from the missing key.
    if (!c.errors().empty()) return;
    // Looking at the last event is enough, because ReadEvent's gaps keep the events in frame
    // order.
    if (!r.tape.events.empty() && r.tape.events.back().frame >= frames)
        c.Error(root.Get("input"),
                "input past the tape's last frame " + std::to_string(frames - 1));
    // On a tape of 100 frames an end of 99 passes and 100 does not. Only the upper end of
    // goalFrame is tested, so the -1 that ReadAttempt accepts passes here too. A file without an
    // attempt has its starting values checked the same way, with the error placed on the root.
    if (r.attemptStart >= frames || r.attemptEnd >= frames || r.goalFrame >= frames ||
        r.attemptEnd < r.attemptStart)
        c.Error(root.Has("attempt") ? root.Get("attempt") : root,
                "expected start <= end < " + std::to_string(frames) + " and a goal on the tape");
}

}  // namespace

// Checks nothing itself: an empty scene or a tape without frames is written as it is, though
// ParseReplay would refuse it.
std::string WriteReplay(const Replay& r) {
    // The doubles go in as they are, since the JSON library writes them so that they read back
    // equal. The time scale is a float and goes through Short.
    const Json clock = {{"time", r.clock.time},
                        {"unscaledTime", r.clock.unscaledTime},
                        {"fixedTime", r.clock.fixedTime},
                        {"accumulator", r.clock.accumulator},
                        {"timeScale", Short(r.clock.timeScale)},
                        {"frame", r.clock.frameCount}};
    const Json attempt = {{"start", r.attemptStart}, {"end", r.attemptEnd},
                          {"outcome", r.outcome},    {"score", r.score},
                          {"rank", r.rank},          {"goalFrame", r.goalFrame},
                          {"time", r.attemptTime}};
    // An array keeps the fields in this order in the text, with the long lists last. A field added
    // here also needs a branch in ReadKey, or reading the file back fails on an unknown key.
    const std::pair<const char*, Json> fields[] = {{"format", Replay::kFormat},
                                                   {"version", Replay::kVersion},
                                                   {"scene", r.scene},
                                                   {"content", r.contentVersion},
                                                   {"screen", {r.screenWidth, r.screenHeight}},
                                                   {"random", r.random},
                                                   {"clock", clock},
                                                   {"attempt", attempt},
                                                   {"state", r.stateHash},
                                                   {"frameTimes", FrameTimesJson(r.tape)},
                                                   {"input", InputJson(r.tape)},
                                                   {"track", TrackJson(r)}};
    // One field a line: small enough to read, and a diff shows what changed.
    std::string text = "{\n";
    // Each value is written compactly on its own line, with a comma after all but the last. Bytes
    // that are not valid UTF-8 are replaced, where the library would by default throw.
    for (size_t i = 0; i < std::size(fields); ++i)
        text += "\"" + std::string(fields[i].first) +
                "\": " + fields[i].second.dump(-1, ' ', false, Json::error_handler_t::replace) +
                (i + 1 < std::size(fields) ? ",\n" : "\n");
    return text + "}\n";
}

// Returns the replay only when neither the JSON parser nor the readers reported an error. On
// success the caller's error text is left untouched.
std::optional<Replay> ParseReplay(std::string_view text, const std::string& name,
                                  std::string& error) {
    std::vector<ContentError> errors;
    auto json = ParseJson(text, name, errors);
    PlainContext c(name);
    Replay r;
    if (json) {
        DataNode root(json.get(), "");
        if (CheckHeader(root, c)) {
            for (const std::string& key : root.Keys()) ReadKey(key, root.Get(key), c, r);
            // Skipped after any field error: a reader that stopped early leaves part of its
            // values, and comparing those would only add misleading errors.
            if (c.errors().empty()) CheckFrames(root, c, r);
        }
    }
    errors.insert(errors.end(), c.errors().begin(), c.errors().end());
    if (errors.empty()) return r;
    error.clear();
    // One error a line, with no line break after the last.
    for (const ContentError& e : errors) error += (error.empty() ? "" : "\n") + e.ToString();
    return std::nullopt;
}

std::optional<Replay> LoadReplay(const std::string& path, std::string& error) {
    std::vector<char> bytes;
    std::string failure;
    // The JSON size limit is applied to the file read itself, before any parsing.
    if (!ReadFileBytes(path, bytes, JsonLimits{}.maxBytes, &failure)) {
        error = path + ": cannot read the replay file: " + failure;
        return std::nullopt;
    }
    // The view points into bytes, which has to stay alive until the parse is done. The path serves
    // as the name in error messages.
    return ParseReplay(std::string_view(bytes.data(), bytes.size()), path, error);
}

bool IsReplayText(std::string_view text) {
    // Looks for the quoted format name anywhere in the text without parsing it, so a match is only
    // a hint and ParseReplay still decides.
    return text.find(std::string("\"") + Replay::kFormat + "\"") != std::string_view::npos;
}

}  // namespace engine
