#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/Scenario.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/services/UsageEvents.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/data/PrefsKeys.h"

namespace Quillon::Dunmere::App {

using Json = nlohmann::ordered_json;

namespace {

ScreenshotWriter& WriterSlot() {
    static ScreenshotWriter writer = nullptr;
    return writer;
}

// Command-line options win over the scenario's own values.
void MergeOptions(const AppOptions& o, Scenario& s) {
    if (!o.scene.empty()) s.scene = o.scene;
    if (o.screenWidth > 0) {
        s.screenWidth = o.screenWidth;
        s.screenHeight = o.screenHeight;
    }
    if (!o.device.empty()) s.device = o.device;
    if (o.seed) s.seed = o.seed;
    if (o.fps) s.fps = *o.fps;
    if (o.seconds) s.seconds = *o.seconds;
}

Json PrefsJson(engine::PrefsStore& store) {
    Json out = Json::object();
    for (const auto& e : store.AllEntries()) {
        if (std::holds_alternative<int>(e.value))
            out[e.key] = std::get<int>(e.value);
        else
            out[e.key] = std::get<std::string>(e.value);
    }
    return out;
}

Json EventsJson() {
    Json out = Json::array();
    for (const auto& e : engine::UsageEvents::Recorded()) {
        Json data = Json::parse(e.data, nullptr, false);
        out.push_back({{"kind", e.kind}, {"data", data.is_discarded() ? Json(e.data) : data}});
    }
    return out;
}

Json WatchJson(const Scenario& s, engine::Runtime& rt) {
    Json out = Json::object();
    for (const std::string& name : s.watch) {
        engine::GameObject* o = rt.activeScene().Find(name);
        if (!o) {
            out[name] = nullptr;
            continue;
        }
        engine::Vector3 p = o->transform().position();
        out[name] = {{"position", {p.x, p.y}}, {"active", o->activeInHierarchy()}};
    }
    return out;
}

// The rank the start scene's level earned against the one the scenario
// expects; null when it expects none. Logs the shortfall.
Json CheckExpectation(const Scenario& s, const std::string& startScene, int& status) {
    if (s.expectRank.empty()) return nullptr;
    const std::string earned =
        RankName(engine::PlayerPrefs::GetInt(startScene + PrefsKeys::RankSuffix, 0));
    if (earned != s.expectRank) {
        engine::Debug::LogError("The run of " + startScene + " was to earn rank " + s.expectRank +
                                " and earned " + earned);
        status = 3;
    }
    return {{"rank", s.expectRank}, {"earned", earned}};
}

bool WriteReport(const std::string& path, const Json& report) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << report.dump(2) << "\n";
    return static_cast<bool>(out);
}

}  // namespace

void SetScreenshotWriter(ScreenshotWriter writer) {
    WriterSlot() = writer;
}
ScreenshotWriter GetScreenshotWriter() {
    return WriterSlot();
}

int RunHeadless(const AppOptions& options) {
    Scenario scenario;
    if (!options.scenarioPath.empty()) {
        std::string error;
        auto loaded = LoadScenario(options.scenarioPath, error);
        if (!loaded) {
            std::fprintf(stderr, "dunmere: %s\n", error.c_str());
            return 2;
        }
        scenario = std::move(*loaded);
    }
    MergeOptions(options, scenario);

    engine::LogCapture capture;
    AppOptions sessionOptions = options;
    sessionOptions.device = scenario.device;
    sessionOptions.screenWidth = scenario.screenWidth;
    sessionOptions.screenHeight = scenario.screenHeight;
    sessionOptions.seed = scenario.seed;
    auto session = GameSession::Create(sessionOptions, /*inMemoryPrefsByDefault=*/true);
    if (!session) return 1;
    for (const auto& [key, value] : scenario.prefs) {
        if (std::holds_alternative<int>(value))
            engine::PlayerPrefs::SetInt(key, std::get<int>(value));
        else
            engine::PlayerPrefs::SetString(key, std::get<std::string>(value));
    }
    if (!session->LoadStartScene(scenario.scene)) return 1;

    engine::Runtime& rt = session->Runtime();
    const std::string startScene = rt.activeScene().name();
    const float dt = 1.0f / static_cast<float>(scenario.fps);
    const long frames = std::lround(scenario.seconds * scenario.fps);
    size_t nextInput = 0;
    long frame = 0;
    for (; frame < frames; ++frame) {
        double now = static_cast<double>(frame) / scenario.fps;
        while (nextInput < scenario.input.size() && scenario.input[nextInput].at <= now + 1e-9)
            engine::PlatformEvents::Push(scenario.input[nextInput++].event);
        rt.Frame(dt);
        if (!scenario.untilScene.empty() && rt.activeScene().name() == scenario.untilScene) {
            ++frame;
            break;
        }
    }

    int status = 0;
    Json expectation = CheckExpectation(scenario, startScene, status);
    if (!options.screenshotPath.empty()) {
        ScreenshotWriter writer = GetScreenshotWriter();
        if (!writer || !writer(options.screenshotPath)) {
            engine::Debug::LogError("Screenshot could not be written to " + options.screenshotPath);
            status = 1;
        }
    }
    if (!options.reportPath.empty()) {
        Json log = Json::array();
        for (const auto& line : capture.lines())
            log.push_back({{"level", line.level == engine::LogLevel::Error ? "error" : "info"},
                           {"text", line.text}});
        Json report = {{"frames", frame},
                       {"seconds", static_cast<double>(frame) / scenario.fps},
                       {"scene", rt.activeScene().name()},
                       {"prefs", PrefsJson(session->Prefs())},
                       {"log", log},
                       {"events", EventsJson()},
                       {"watch", WatchJson(scenario, rt)}};
        if (!expectation.is_null()) report["expect"] = expectation;
        if (!WriteReport(options.reportPath, report)) {
            std::fprintf(stderr, "dunmere: cannot write the report to %s\n",
                         options.reportPath.c_str());
            return 1;
        }
    }
    return status;
}

}  // namespace Quillon::Dunmere::App
