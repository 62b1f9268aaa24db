#include "app/Scenario.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/TypeRegistry.h"
#include "game/data/LevelRank.h"

namespace Quillon::Dunmere::App {

using Json = nlohmann::ordered_json;

namespace {

struct Failure {
    std::string message;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw Failure{where + ": " + what};
}

double Number(const Json& j, const std::string& where) {
    if (!j.is_number()) Fail(where, "expected a number");
    return j.get<double>();
}

engine::Vector2 Point(const Json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        Fail(where, "expected [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

ScenarioInput ReadInput(const Json& j, const std::string& where, engine::Vector2& lastPointer) {
    using Kind = engine::PlatformEvent::Kind;
    if (!j.is_object() || !j.contains("at")) Fail(where, "expected {\"at\": seconds, ...}");
    ScenarioInput in;
    in.at = Number(j["at"], where + "/at");
    if (in.at < 0) Fail(where + "/at", "must not be negative");
    int actions = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        std::string at = where + "/" + key;
        if (key == "at") continue;
        ++actions;
        if (key == "down" || key == "move") {
            in.event.kind = key == "down" ? Kind::PointerDown : Kind::PointerMove;
            in.event.position = lastPointer = Point(*it, at);
        } else if (key == "up") {
            in.event.kind = Kind::PointerUp;
            in.event.position = it->is_array() ? Point(*it, at) : lastPointer;
        } else if (key == "key") {
            if (!it->is_string()) Fail(at, "expected a key name such as \"Escape\"");
            in.event.kind = Kind::KeyDown;
            in.event.key = it->get<std::string>();
        } else if (key == "pause") {
            if (!it->is_boolean()) Fail(at, "expected true or false");
            in.event.kind = it->get<bool>() ? Kind::ApplicationPause : Kind::ApplicationResume;
        } else {
            Fail(at, "unknown input '" + key + "' (down, move, up, key, pause)");
        }
    }
    if (actions != 1) Fail(where, "expected exactly one of down, move, up, key, pause");
    return in;
}

void ReadPrefs(const Json& j, Scenario& s) {
    if (!j.is_object()) Fail("/prefs", "expected an object of key to int or string");
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it->is_number_integer())
            s.prefs.emplace_back(it.key(), it->get<int>());
        else if (it->is_string())
            s.prefs.emplace_back(it.key(), it->get<std::string>());
        else
            Fail("/prefs/" + it.key(), "expected an int or a string");
    }
}

void ReadKey(const std::string& key, const Json& v, Scenario& s) {
    if (key == "scene") {
        if (!v.is_string()) Fail("/scene", "expected a scene name");
        s.scene = v.get<std::string>();
    } else if (key == "screen") {
        engine::Vector2 p = Point(v, "/screen");
        if (p.x < 1 || p.y < 1) Fail("/screen", "expected positive [width, height]");
        s.screenWidth = static_cast<int>(p.x);
        s.screenHeight = static_cast<int>(p.y);
    } else if (key == "device") {
        if (!v.is_string()) Fail("/device", "expected a device model string");
        s.device = v.get<std::string>();
    } else if (key == "seed") {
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
        if (!v.is_array()) Fail("/input", "expected a list");
        engine::Vector2 last;
        for (size_t i = 0; i < v.size(); ++i)
            s.input.push_back(ReadInput(v[i], "/input/" + std::to_string(i), last));
        std::stable_sort(s.input.begin(), s.input.end(),
                         [](auto& a, auto& b) { return a.at < b.at; });
    } else if (key == "until") {
        if (!v.is_object() || !v.contains("scene") || !v["scene"].is_string())
            Fail("/until", "expected {\"scene\": NAME}");
        s.untilScene = v["scene"].get<std::string>();
    } else if (key == "watch") {
        if (!v.is_array()) Fail("/watch", "expected a list of object names");
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_string()) Fail("/watch/" + std::to_string(i), "expected an object name");
            s.watch.push_back(v[i].get<std::string>());
        }
    } else if (key == "expect") {
        if (!v.is_object() || v.size() != 1 || !v.contains("rank") || !v["rank"].is_string() ||
            RankByName(v["rank"].get<std::string>()) <= 0)
            Fail("/expect", "expected {\"rank\": \"S\"} (S, A, B, C or D)");
        s.expectRank = v["rank"].get<std::string>();
    } else {
        Fail("/" + key,
             "unknown key (scene, screen, device, seed, fps, seconds, prefs, input, until, watch, "
             "expect)");
    }
}

}  // namespace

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
        for (auto it = j.begin(); it != j.end(); ++it) ReadKey(it.key(), *it, s);
        return s;
    } catch (const Json::parse_error& e) {
        error = path + ": malformed JSON: " + e.what();
    } catch (const Failure& f) {
        error = path + ": " + f.message;
    }
    return std::nullopt;
}

}  // namespace Quillon::Dunmere::App
