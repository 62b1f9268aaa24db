/*
 * Turns a scenario's JSON text into a Scenario, gathering errors as it goes so that one pass can
 * report several. LoadScenario reads the bytes and hands them to ParseScenario, which sends each
 * key of the root object to ReadKey, and that picks a reader for the value. The readers share one
 * BindContext for the errors and one Scenario that they fill in place; the result is given out
 * only if no error was gathered. Input entries may also be pulled in from other files, and are
 * sorted once the whole list is read.
 */
#include "app/modes/Scenario.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "engine/core/FileBytes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/BindContext.h"
#include "engine/data/DataNode.h"
#include "engine/data/FieldReaders.h"
#include "engine/data/JsonLimits.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/input/ReplayFile.h"
#include "game/data/LevelRank.h"

namespace Quillon::Dunmere::App {

using engine::BindContext;
using engine::DataNode;
using engine::FieldRange;

namespace {

// Ten hours, for the run's length and for an input's time alike. At the highest fps below, that is
// 36,000,000 frames.
constexpr FieldRange kSeconds{0, 36000};
// The lower bound matters: PlayFrames divides by the fps.
constexpr FieldRange kFps{1, 1000};
// The largest 32-bit unsigned value, so the cast in ReadKey cannot overflow.
constexpr FieldRange kSeed{0, 4294967295.0};
constexpr FieldRange kScreenSide{1, engine::ProjectSettings::kMaxScreenSide};
constexpr FieldRange kInset{0, engine::ProjectSettings::kMaxScreenSide};
constexpr FieldRange kVisits{1, 1000000};
// The limits of a 32-bit int, so the cast in ReadPrefs keeps the value.
constexpr FieldRange kPrefsInt{-2147483648.0, 2147483647.0};
// Pointer positions are screen pixels; off the screen is allowed, out of all reason is not.
constexpr FieldRange kPixel{-1e6, 1e6};

// Writes `out` only when both coordinates were read; on false it keeps what it held.
bool Point(const DataNode& n, BindContext& c, engine::Vector2& out) {
    double x = 0, y = 0;
    if (!n.IsArray() || n.Size() != 2) {
        c.Expected(n, "[x, y]");
        return false;
    }
    if (!engine::ReadNumberIn(n.At(0), c, kPixel, x) || !engine::ReadNumberIn(n.At(1), c, kPixel, y)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// Shown by two error messages; a branch added to ReadAction needs its name added here by hand.
const char* const kInputKinds = "down, move, up, key, keyDown, keyUp, gamepadRemoved, pause";

// Fills the one event of an entry. `lastPointer` lives as long as the list being read, so that
// "up": true can release where the pointer last went: after down [100, 200] and move [150, 220] it
// lifts at (150, 220). It follows the order in the file, not the times, because sorting comes
// later.
void ReadAction(const std::string& key, const DataNode& v, BindContext& c, ScenarioInput& in,
                engine::Vector2& lastPointer) {
    using Kind = engine::PlatformEvent::Kind;
    if (key == "down" || key == "move") {
        in.event.kind = key == "down" ? Kind::PointerDown : Kind::PointerMove;
        if (Point(v, c, in.event.position)) lastPointer = in.event.position;
    } else if (key == "up") {
        in.event.kind = Kind::PointerUp;
        if (v.IsArray())
            Point(v, c, in.event.position);
        else if (v.IsBool() && v.AsBool())
            in.event.position = lastPointer;
        else
            c.Expected(v, "true or [x, y]");
    } else if (key == "key" || key == "keyDown" || key == "keyUp") {
        // "key" and "keyDown" give the same event; no release is added, so the scenario has to
        // list its own "keyUp".
        in.event.kind = key == "keyUp" ? Kind::KeyUp : Kind::KeyDown;
        in.event.key = v.AsString();
        if (!v.IsString())
            c.Expected(v, "a key name such as \"Escape\", \"Space\" or \"GamepadSouth\"");
        else if (engine::KeyCodeFromName(in.event.key) == engine::KeyCode::None)
            c.Error(v, "unknown key '" + in.event.key + "' (" + engine::KeyCodeNames() + ")");
    } else if (key == "gamepadRemoved") {
        if (!v.IsBool() || !v.AsBool()) return c.Expected(v, "true");
        in.event.kind = Kind::GamepadRemoved;
    } else if (key == "pause") {
        // False is an event of its own here, the resume, while a false "gamepadRemoved" is
        // refused.
        if (!v.IsBool()) return c.Expected(v, "true or false");
        in.event.kind = v.AsBool() ? Kind::ApplicationPause : Kind::ApplicationResume;
    } else {
        c.Error(v, "unknown input '" + key + "' (" + kInputKinds + ")");
    }
}

// The scene an entry is timed from, if it names one.
void ReadAnchor(const DataNode& n, BindContext& c, ScenarioInput& in) {
    double visit = 1;
    if (n.Has("scene")) {
        if (!n.Get("scene").IsString()) return c.Expected(n.Get("scene"), "a scene name");
        in.scene = n.Get("scene").AsString();
    }
    if (!n.Has("visit")) return;
    // Without a scene there is nothing whose visits could be counted.
    if (in.scene.empty()) return c.Error(n.Get("visit"), "a visit needs a scene");
    if (engine::ReadWholeIn(n.Get("visit"), c, kVisits, visit)) in.visit = static_cast<int>(visit);
}

// False only when the entry is no object or has no "at". Other mistakes are noted in the context
// and the entry is still kept, which does no harm because one noted error makes the whole parse
// fail.
bool ReadInput(const DataNode& n, BindContext& c, ScenarioInput& in, engine::Vector2& lastPointer) {
    if (!n.IsObject() || !n.Has("at")) {
        c.Expected(n, "{\"at\": seconds, ...}");
        return false;
    }
    engine::ReadNumberIn(n.Get("at"), c, kSeconds, in.at);
    ReadAnchor(n, c, in);
    int actions = 0;
    for (const std::string& key : n.Keys()) {
        if (key == "at" || key == "scene" || key == "visit") continue;
        ++actions;
        ReadAction(key, n.Get(key), c, in, lastPointer);
    }
    // Two actions would write the same event and the later would win, so {"at": 1, "down": [5, 5],
    // "up": true} is refused, as is {"at": 1} with none. They need an entry each.
    if (actions != 1) c.Error(n, std::string("expected exactly one of ") + kInputKinds);
    return true;
}

// A .dunmere-replay's input as timed entries from its scene's first frame: a tape frame's
// input step took what was due by the time its frames before it had played.
bool ReadReplayFile(const std::string& file, const ScenarioInput& anchor, BindContext& c,
                    const DataNode& at, Scenario& s) {
    std::vector<char> bytes;
    std::string error;
    // False means "not a replay, try it as a scenario". A file that cannot be read goes that way
    // too, and ReadReplay then reports it.
    if (!engine::ReadFileBytes(file, bytes, engine::JsonLimits{}.maxBytes, &error)) return false;
    const std::string_view text(bytes.data(), bytes.size());
    if (!engine::IsReplayText(text)) return false;
    auto replay = engine::ParseReplay(text, file, error);
    if (!replay) {
        // True despite the error: the file is a replay, and reading it again as a scenario would
        // only add misleading errors.
        c.Error(at, "errors in " + file + ": " + error);
        return true;
    }
    if (replay->scene != anchor.scene) {
        c.Error(at, "the replay " + file + " plays " + replay->scene + ", not " + anchor.scene);
        return true;
    }
    double played = 0;
    int frame = 0;
    for (const engine::TapeEvent& e : replay->tape.events) {
        // `frame` and `played` carry over between events, so each frame time is added once; this
        // relies on the events being in frame order. With frames of 0.02 s, an event of frame 3
        // gets 0.06 less the hair below, and one of frame 0 is held at 0. An event past the tape's
        // end gets the tape's full length.
        for (; frame < e.frame && frame < replay->tape.Frames(); ++frame)
            played += replay->tape.frameTimes[static_cast<size_t>(frame)];
        ScenarioInput in;
        // A hair early: the frame times summed as floats run a little past the frame's own
        // time, which would put the input a frame late.
        in.at = std::max(0.0, played - 1e-5);
        in.scene = anchor.scene;
        in.visit = anchor.visit;
        in.event = e.event;
        s.input.push_back(std::move(in));
    }
    return true;
}

// {"scene": NAME, "replay": FILE}: the input of another scenario (a recorded level,
// say) or of a .dunmere-replay, timed from the first frame of that scene instead of its
// own start.
void ReadReplay(const DataNode& n, BindContext& c, const std::filesystem::path& folder,
                Scenario& s) {
    ScenarioInput anchor;
    ReadAnchor(n, c, anchor);
    if (anchor.scene.empty()) return c.Error(n, "a replay needs the scene it starts with");
    for (const std::string& key : n.Keys())
        if (key != "replay" && key != "scene" && key != "visit")
            c.Error(n.Get(key), "unknown key of a replay (replay, scene, visit)");
    if (!n.Get("replay").IsString())
        return c.Expected(n.Get("replay"), "a scenario or replay file");
    // Relative to the scenario's own folder; an absolute path replaces that folder.
    const std::string file = (folder / n.Get("replay").AsString()).string();
    if (ReadReplayFile(file, anchor, c, n.Get("replay"), s)) return;
    std::vector<engine::ContentError> errors;
    auto json = engine::ReadJsonFile(file, file, errors);
    // A context of its own, so that the errors name the replayed file and not the one that refers
    // to it.
    engine::PlainContext replayed(file);
    DataNode root(json.get(), "");
    if (json && (!root.IsObject() || !root.Has("input") || !root.Get("input").IsArray()))
        replayed.Expected(root, "a scenario with an input list");
    else if (json) {
        DataNode list = root.Get("input");
        // Starts afresh: an "up": true in the replayed file cannot pick up a pointer position from
        // the outer list.
        engine::Vector2 last;
        for (int i = 0; i < list.Size(); ++i) {
            DataNode entry = list.At(i);
            // The anchor below would overwrite an entry's own scene. Refusing "replay" also keeps
            // replays one level deep, so a scenario that names itself cannot recurse.
            if (entry.Has("scene") || entry.Has("replay")) {
                replayed.Error(entry, "a replayed input is timed from its scene already");
                continue;
            }
            ScenarioInput in;
            if (!ReadInput(entry, replayed, in, last)) continue;
            // Only the anchor changes; "at": 2 now means two seconds after that scene's first
            // frame.
            in.scene = anchor.scene;
            in.visit = anchor.visit;
            s.input.push_back(std::move(in));
        }
    }
    errors.insert(errors.end(), replayed.errors().begin(), replayed.errors().end());
    if (errors.empty()) return;
    // One error where the file is named, then the file's own errors after it.
    c.Error(n.Get("replay"), (json ? "errors in " : "cannot open ") + file);
    c.errors().insert(c.errors().end(), errors.begin(), errors.end());
}

void ReadInputList(const DataNode& v, BindContext& c, const std::filesystem::path& folder,
                   Scenario& s) {
    if (!v.IsArray()) return c.Expected(v, "a list");
    engine::Vector2 last;
    for (int i = 0; i < v.Size(); ++i) {
        DataNode entry = v.At(i);
        ScenarioInput in;
        if (entry.Has("replay"))
            ReadReplay(entry, c, folder, s);
        else if (ReadInput(entry, c, in, last))
            s.input.push_back(std::move(in));
    }
    // Runs after replays are merged in. Times compare only within one scene and visit: an entry
    // without a scene at 5.0 comes before one with a scene at 0.5, since the empty name sorts
    // first. The sort is stable so that a down and an up at the same time keep their order in the
    // file.
    std::stable_sort(s.input.begin(), s.input.end(), [](auto& a, auto& b) {
        return std::tie(a.scene, a.visit, a.at) < std::tie(b.scene, b.visit, b.at);
    });
}

// The JSON type decides how StartScenario stores the value: 5 becomes an int, "5" stays a string.
void ReadPrefs(const DataNode& n, BindContext& c, Scenario& s) {
    if (!n.IsObject()) return c.Expected(n, "an object of key to int or string");
    for (const std::string& key : n.Keys()) {
        DataNode v = n.Get(key);
        double value = 0;
        if (v.IsString())
            s.prefs.emplace_back(key, v.AsString());
        else if (!v.IsNumber())
            c.Expected(v, "an int or a string");
        else if (engine::ReadWholeIn(v, c, kPrefsInt, value))
            s.prefs.emplace_back(key, static_cast<int>(value));
    }
}

// `what` is put after "an " and before "s" in the messages, so it has to read well both ways, as
// "object name" does.
void ReadStrings(const DataNode& n, BindContext& c, const char* what,
                 std::vector<std::string>& out) {
    if (!n.IsArray()) return c.Expected(n, std::string("a list of ") + what + "s");
    for (int i = 0; i < n.Size(); ++i) {
        if (!n.At(i).IsString())
            c.Expected(n.At(i), std::string("an ") + what);
        else
            out.push_back(n.At(i).AsString());
    }
}

void ReadScreen(const DataNode& v, BindContext& c, Scenario& s) {
    double w = 0, h = 0;
    if (!v.IsArray() || v.Size() != 2) return c.Expected(v, "[width, height] in pixels");
    // Both sides are read before either is stored, so a bad height never leaves a new width with
    // an old height.
    if (!engine::ReadWholeIn(v.At(0), c, kScreenSide, w) || !engine::ReadWholeIn(v.At(1), c, kScreenSide, h)) return;
    s.screenWidth = static_cast<int>(w);
    s.screenHeight = static_cast<int>(h);
}

// All four insets or none, in the order top, right, bottom, left.
void ReadSafeArea(const DataNode& v, BindContext& c, Scenario& s) {
    double sides[4] = {0, 0, 0, 0};
    if (!v.IsArray() || v.Size() != 4) return c.Expected(v, "[top, right, bottom, left] in pixels");
    for (int i = 0; i < 4; ++i)
        if (!engine::ReadWholeIn(v.At(i), c, kInset, sides[i])) return;
    s.safeArea = engine::SafeAreaInsets{static_cast<int>(sides[0]), static_cast<int>(sides[1]),
                                        static_cast<int>(sides[2]), static_cast<int>(sides[3])};
}

void ReadKey(const std::string& key, const DataNode& v, BindContext& c,
             const std::filesystem::path& folder, Scenario& s) {
    // Scratch for the whole-number keys, copied to the scenario only when the read succeeded.
    double number = 0;
    if (key == "scene") {
        if (!v.IsString()) return c.Expected(v, "a scene name");
        s.scene = v.AsString();
    } else if (key == "screen") {
        ReadScreen(v, c, s);
    } else if (key == "safeArea") {
        ReadSafeArea(v, c, s);
    } else if (key == "device") {
        if (!v.IsString()) return c.Expected(v, "a device model string");
        s.device = v.AsString();
    } else if (key == "seed") {
        if (engine::ReadWholeIn(v, c, kSeed, number)) s.seed = static_cast<unsigned>(number);
    } else if (key == "fps") {
        if (engine::ReadWholeIn(v, c, kFps, number)) s.fps = static_cast<int>(number);
    } else if (key == "seconds") {
        engine::ReadNumberIn(v, c, kSeconds, s.seconds);
    } else if (key == "prefs") {
        ReadPrefs(v, c, s);
    } else if (key == "input") {
        ReadInputList(v, c, folder, s);
    } else if (key == "until") {
        // The size check makes the two exclude each other. PlayFrames stops for "scene" once that
        // scene is active, and for "requested" as soon as its load is pending.
        const bool scene = v.IsObject() && v.Size() == 1 && v.Has("scene");
        const bool requested = v.IsObject() && v.Size() == 1 && v.Has("requested");
        if ((!scene && !requested) || !v.Get(scene ? "scene" : "requested").IsString())
            return c.Expected(v, "{\"scene\": NAME} or {\"requested\": NAME}");
        (scene ? s.untilScene : s.untilRequested) = v.Get(scene ? "scene" : "requested").AsString();
    } else if (key == "watch") {
        ReadStrings(v, c, "object name", s.watch);
    } else if (key == "expect") {
        // RankByName gives -1 for an unknown name. Zero is refused as well, being what
        // CheckExpectation reads when no rank is stored.
        if (!v.IsObject() || v.Size() != 1 || !v.Has("rank") || !v.Get("rank").IsString() ||
            RankByName(v.Get("rank").AsString()) <= 0)
            return c.Expected(v, "{\"rank\": \"S\"} (S, A, B, C or D)");
        s.expectRank = v.Get("rank").AsString();
    } else {
        c.Error(v,
                "unknown key (scene, screen, safeArea, device, seed, fps, seconds, prefs, input, "
                "until, watch, expect)");
    }
}

// Line breaks go between errors and not after the last, as the callers print their own.
std::string Lines(const std::vector<engine::ContentError>& errors) {
    std::string text;
    for (const auto& e : errors) text += (text.empty() ? "" : "\n") + e.ToString();
    return text;
}

}  // namespace

// Falls back to the digits when the enum is not registered or has no member of that value, so a
// report still shows what was earned.
std::string RankName(int rank) {
    if (const engine::EnumInfo* info = engine::TypeRegistry::Get().FindEnum(typeid(LevelRank)))
        for (const auto& [name, value] : info->members)
            if (value == rank) return name;
    return std::to_string(rank);
}

// Also -1 when the enum is not registered, so it has to be registered before a scenario with
// "expect" is parsed.
int RankByName(const std::string& name) {
    const engine::EnumInfo* info = engine::TypeRegistry::Get().FindEnum(typeid(LevelRank));
    const int* value = info ? info->Find(name) : nullptr;
    return value ? *value : -1;
}

// `name` only labels the errors, while `folder` is where replay files are looked up. `error` is
// written only on failure.
std::optional<Scenario> ParseScenario(std::string_view text, const std::string& name,
                                      const std::string& folder, std::string& error) {
    std::vector<engine::ContentError> errors;
    auto json = engine::ParseJson(text, name, errors);
    engine::PlainContext c(name);
    Scenario s;
    if (json) {
        DataNode root(json.get(), "");
        if (!root.IsObject()) c.Expected(root, "a scenario object");
        for (const std::string& key : root.Keys()) ReadKey(key, root.Get(key), c, folder, s);
    }
    // Errors of the JSON text come first, then those of the fields.
    errors.insert(errors.end(), c.errors().begin(), c.errors().end());
    if (errors.empty()) return s;
    error = Lines(errors);
    return std::nullopt;
}

std::optional<Scenario> LoadScenario(const std::string& path, std::string& error) {
    std::vector<char> bytes;
    std::string failure;
    if (!engine::ReadFileBytes(path, bytes, engine::JsonLimits{}.maxBytes, &failure)) {
        error = path + ": cannot read the scenario file: " + failure;
        return std::nullopt;
    }
    // For runs/a.json the folder is "runs", so a replay "b.json" opens runs/b.json. A bare file
    // name gives an empty folder, and replays are then sought from the working directory.
    return ParseScenario(std::string_view(bytes.data(), bytes.size()), path,
                         std::filesystem::path(path).parent_path().string(), error);
}

}  // namespace Quillon::Dunmere::App
