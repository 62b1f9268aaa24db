/*
 * Reads a scenario's JSON into a Scenario, or turns the first thing wrong with it into an error
 * text. LoadScenario parses the file and hands its top-level keys, in file order, to ReadKey,
 * which checks a value before storing it or passes it on to the readers for preferences and input.
 * Those helpers report a problem by throwing a Failure that names the place in the JSON;
 * LoadScenario catches it, so a half-filled Scenario never reaches the caller. Input ends up
 * sorted by scene, visit and time, which InputTimeline relies on. The rank functions translate
 * through the engine's type registry.
 */
#include "app/Scenario.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <tuple>

#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "game/data/LevelRank.h"

namespace Quillon::Dunmere::App {

using Json = nlohmann::ordered_json;

namespace {

// Thrown by Fail and caught in LoadScenario. It is no std::exception, so a handler for that type
// would miss it.
struct Failure {
    std::string message;
};

// `where` is a path into the JSON, so a message reads like "/input/3/at: must not be negative".
// Being noreturn lets callers use a value right after their check and lets ReadFile end in its
// catch block.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw Failure{where + ": " + what};
}

double Number(const Json& j, const std::string& where) {
    if (!j.is_number()) Fail(where, "expected a number");
    return j.get<double>();
}

engine::Vector2 Point(const Json& j, const std::string& where) {
    // The size test comes before the elements are looked at, so a shorter list is refused without
    // indexing past its end.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        Fail(where, "expected [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

// The scene an entry is timed from, if it names one.
void ReadAnchor(const Json& j, const std::string& where, ScenarioInput& in) {
    // The scene is read before the visit whatever their order in the file, because the visit check
    // below looks at in.scene. An entry without a scene keeps it empty, which InputTimeline takes
    // as timed from the run's start.
    if (j.contains("scene")) {
        if (!j["scene"].is_string()) Fail(where + "/scene", "expected a scene name");
        in.scene = j["scene"].get<std::string>();
    }
    if (j.contains("visit")) {
        if (in.scene.empty()) Fail(where + "/visit", "a visit needs a scene");
        if (!j["visit"].is_number_integer() || j["visit"].get<int>() < 1)
            Fail(where + "/visit", "expected 1 or more");
        in.visit = j["visit"].get<int>();
    }
}

const char* const kInputKinds = "down, move, up, key, keyDown, keyUp, gamepadRemoved, pause";

// `lastPointer` carries the pointer from entry to entry: "down" and "move" set it, and an "up"
// without a position is released there. After {"at": 1, "down": [100, 200]}, the entry {"at": 1.2,
// "up": true} lifts at (100, 200).
ScenarioInput ReadInput(const Json& j, const std::string& where, engine::Vector2& lastPointer) {
    using Kind = engine::PlatformEvent::Kind;
    if (!j.is_object() || !j.contains("at")) Fail(where, "expected {\"at\": seconds, ...}");
    ScenarioInput in;
    in.at = Number(j["at"], where + "/at");
    if (in.at < 0) Fail(where + "/at", "must not be negative");
    ReadAnchor(j, where, in);
    // One entry holds one event, so a second action would overwrite the first. Counting them
    // refuses both {"at": 1}, with none, and an entry with "down" and "up" together.
    int actions = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        std::string at = where + "/" + key;
        if (key == "at" || key == "scene" || key == "visit") continue;
        ++actions;
        if (key == "down" || key == "move") {
            in.event.kind = key == "down" ? Kind::PointerDown : Kind::PointerMove;
            in.event.position = lastPointer = Point(*it, at);
        } else if (key == "up") {
            in.event.kind = Kind::PointerUp;
            in.event.position = it->is_array() ? Point(*it, at) : lastPointer;
        } else if (key == "key" || key == "keyDown" || key == "keyUp") {
            // KeyCodeFromName is asked here so that a misspelt key stops the load instead of being
            // pushed as an event later.
            if (!it->is_string() ||
                engine::KeyCodeFromName(it->get<std::string>()) == engine::KeyCode::None)
                Fail(at, "expected a key name such as \"Escape\", \"Space\" or \"GamepadSouth\"");
            // "key" and "keyDown" give the same press. No release is added, so letting go needs a
            // "keyUp" entry of its own.
            in.event.kind = key == "keyUp" ? Kind::KeyUp : Kind::KeyDown;
            in.event.key = it->get<std::string>();
        } else if (key == "gamepadRemoved") {
            if (it->is_boolean() == false || !it->get<bool>()) Fail(at, "expected true");
            in.event.kind = Kind::GamepadRemoved;
        } else if (key == "pause") {
            if (!it->is_boolean()) Fail(at, "expected true or false");
            in.event.kind = it->get<bool>() ? Kind::ApplicationPause : Kind::ApplicationResume;
        } else {
            Fail(at, "unknown input '" + key + "' (" + kInputKinds + ")");
        }
    }
    if (actions != 1) Fail(where, std::string("expected exactly one of ") + kInputKinds);
    return in;
}

Json ReadFile(const std::string& path, const std::string& where) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(where, "cannot open " + path);
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        Fail(where, path + ": malformed JSON: " + e.what());
    }
}

// {"scene": NAME, "replay": FILE}: the input of another scenario (a recorded
// level, say), timed from the first frame of that scene instead of its own start.
void ReadReplay(const Json& j, const std::string& where, const std::filesystem::path& folder,
                Scenario& s) {
    // A throwaway entry, so the replay's scene and visit pass the same checks as those of a single
    // input.
    ScenarioInput anchor;
    ReadAnchor(j, where, anchor);
    if (anchor.scene.empty()) Fail(where, "a replay needs the scene it starts with");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "replay" && it.key() != "scene" && it.key() != "visit")
            Fail(where + "/" + it.key(), "unknown key of a replay (replay, scene, visit)");
    if (!j["replay"].is_string()) Fail(where + "/replay", "expected a scenario file");
    // The path is taken from the folder of the scenario that names the replay; an absolute path
    // replaces that folder.
    const std::string file = (folder / j["replay"].get<std::string>()).string();
    Json replayed = ReadFile(file, where + "/replay");
    if (!replayed.is_object() || !replayed.contains("input") || !replayed["input"].is_array())
        Fail(where + "/replay", file + ": expected a scenario with an input list");
    // The replay follows its own pointer, so an "up" in it never lands where the outer list left
    // off. Only the input list is taken from the file; its seed, screen or preferences have no
    // effect here.
    engine::Vector2 last;
    const Json& list = replayed["input"];
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + "/replay " + file + "/input/" + std::to_string(i);
        // Refusing nested replays also keeps a file that names itself from being read without end.
        if (list[i].is_object() && (list[i].contains("scene") || list[i].contains("replay")))
            Fail(at, "a replayed input is timed from its scene already");
        ScenarioInput in = ReadInput(list[i], at, last);
        // `at` stays as written, in seconds from the scene's start. InputTimeline adds the start
        // time later: an input at 2.5 in a scene that starts at 14 is due at 16.5.
        in.scene = anchor.scene;
        in.visit = anchor.visit;
        s.input.push_back(std::move(in));
    }
}

void ReadInputList(const Json& v, const std::filesystem::path& folder, Scenario& s) {
    if (!v.is_array()) Fail("/input", "expected a list");
    engine::Vector2 last;
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string where = "/input/" + std::to_string(i);
        if (v[i].is_object() && v[i].contains("replay"))
            ReadReplay(v[i], where, folder, s);
        else
            s.input.push_back(ReadInput(v[i], where, last));
    }
    // InputTimeline does not sort: it stops at the first entry that is not yet due and inserts by
    // binary search, so each group must already be in time order. The sort is stable, so a "down"
    // and an "up" at the same time keep their file order. It has to follow the reading, where a
    // bare "up" takes the position of the entry before it in the file.
    std::stable_sort(s.input.begin(), s.input.end(), [](auto& a, auto& b) {
        return std::tie(a.scene, a.visit, a.at) < std::tie(b.scene, b.visit, b.at);
    });
}

void ReadPrefs(const Json& j, Scenario& s) {
    if (!j.is_object()) Fail("/prefs", "expected an object of key to int or string");
    for (auto it = j.begin(); it != j.end(); ++it) {
        // The type in the file decides the type stored: 3 is kept as an int and "3" as a string,
        // while 3.0, true and null are refused.
        if (it->is_number_integer())
            s.prefs.emplace_back(it.key(), it->get<int>());
        else if (it->is_string())
            s.prefs.emplace_back(it.key(), it->get<std::string>());
        else
            Fail("/prefs/" + it.key(), "expected an int or a string");
    }
}

void ReadKey(const std::string& key, const Json& v, const std::filesystem::path& folder,
             Scenario& s) {
    if (key == "scene") {
        if (!v.is_string()) Fail("/scene", "expected a scene name");
        s.scene = v.get<std::string>();
    } else if (key == "screen") {
        engine::Vector2 p = Point(v, "/screen");
        // Tested before the cast, which drops the fraction: 0.5 is refused instead of becoming a
        // width of 0, and 720.9 becomes 720.
        if (p.x < 1 || p.y < 1) Fail("/screen", "expected positive [width, height]");
        s.screenWidth = static_cast<int>(p.x);
        s.screenHeight = static_cast<int>(p.y);
    } else if (key == "device") {
        if (!v.is_string()) Fail("/device", "expected a device model string");
        s.device = v.get<std::string>();
    } else if (key == "seed") {
        // The parser marks only whole numbers without a minus sign as unsigned, so -1 and 1.0 both
        // fail here.
        if (!v.is_number_unsigned()) Fail("/seed", "expected a non-negative integer");
        s.seed = v.get<unsigned>();
    } else if (key == "fps") {
        if (!v.is_number_integer() || v.get<int>() < 1 || v.get<int>() > 1000)
            Fail("/fps", "expected 1 to 1000");
        s.fps = v.get<int>();
    } else if (key == "seconds") {
        s.seconds = Number(v, "/seconds");
        if (s.seconds < 0 || s.seconds > 36000) Fail("/seconds", "expected 0 to 36000");
    } else if (key == "prefs") {
        ReadPrefs(v, s);
    } else if (key == "input") {
        ReadInputList(v, folder, s);
    } else if (key == "until") {
        // Exactly one member is allowed, so a single "until" sets one of the two end conditions,
        // and v.begin() below is that member's value.
        const bool scene = v.is_object() && v.size() == 1 && v.contains("scene");
        const bool requested = v.is_object() && v.size() == 1 && v.contains("requested");
        if ((!scene && !requested) || !v.begin()->is_string())
            Fail("/until", "expected {\"scene\": NAME} or {\"requested\": NAME}");
        (scene ? s.untilScene : s.untilRequested) = v.begin()->get<std::string>();
    } else if (key == "watch") {
        if (!v.is_array()) Fail("/watch", "expected a list of object names");
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_string()) Fail("/watch/" + std::to_string(i), "expected an object name");
            s.watch.push_back(v[i].get<std::string>());
        }
    } else if (key == "expect") {
        // RankByName gives -1 for an unknown name, and a member with value 0 is refused as well.
        // If LevelRank is not registered yet, every rank fails here.
        if (!v.is_object() || v.size() != 1 || !v.contains("rank") || !v["rank"].is_string() ||
            RankByName(v["rank"].get<std::string>()) <= 0)
            Fail("/expect", "expected {\"rank\": \"S\"} (S, A, B, C or D)");
        s.expectRank = v["rank"].get<std::string>();
    } else {
        // A misspelt key ends the load, so a setting cannot be dropped silently.
        Fail("/" + key,
             "unknown key (scene, screen, device, seed, fps, seconds, prefs, input, until, watch, "
             "expect)");
    }
}

}  // namespace

// A value without a registered name comes back as its digits, so 7 would read "7".
std::string RankName(int rank) {
    if (const engine::EnumInfo* info = engine::TypeRegistry::Get().FindEnum(typeid(LevelRank)))
        for (const auto& [name, value] : info->members)
            if (value == rank) return name;
    return std::to_string(rank);
}

int RankByName(const std::string& name) {
    const engine::EnumInfo* info = engine::TypeRegistry::Get().FindEnum(typeid(LevelRank));
    const int* value = info ? info->Find(name) : nullptr;
    return value ? *value : -1;
}

// `error` is written only on failure; a successful load leaves it as it was.
std::optional<Scenario> LoadScenario(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the scenario file";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        Json j = Json::parse(text.str());
        if (!j.is_object()) Fail("/", "expected a scenario object");
        Scenario s;
        // Empty for a bare file name, so replay files are then looked up from the working
        // directory.
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        for (auto it = j.begin(); it != j.end(); ++it) ReadKey(it.key(), *it, folder, s);
        return s;
    } catch (const Json::parse_error& e) {
        error = path + ": malformed JSON: " + e.what();
    } catch (const Failure& f) {
        error = path + ": " + f.message;
    }
    return std::nullopt;
}

}  // namespace Quillon::Dunmere::App
