#include "app/HeadlessRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/Scenario.h"
#include "engine/core/FileBytes.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/UsageEvents.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/data/PrefsKeys.h"

namespace Quillon::Dunmere::App {

using Json = nlohmann::ordered_json;

namespace {

// A function-local static gives the setter and getter one shared slot that starts out null.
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
    if (o.safeArea) s.safeArea = o.safeArea;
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

Json LogJson(const engine::LogCapture& capture) {
    Json log = Json::array();
    for (const auto& line : capture.lines())
        log.push_back({{"level", line.level == engine::LogLevel::Error ? "error" : "info"},
                       {"text", line.text}});
    return log;
}

Json EventsJson() {
    Json out = Json::array();
    for (const auto& e : engine::UsageEvents::Recorded()) {
        // Parsing with exceptions off marks bad text as discarded; such data is reported as a
        // plain string instead of ending the run.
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
        // A text shows what the player reads there, in the language it was put in.
        if (const auto* text = o->GetComponent<engine::Text>()) out[name]["text"] = text->text();
    }
    return out;
}

// Where the frames' time went, for a reader to compare builds and scenes; the
// run itself never reads it, so a report differs from another only here.
Json ProfileJson(const engine::FrameProfile& profile) {
    const engine::FrameProfile::Times mean = profile.mean(), max = profile.max();
    // A tenth of a microsecond is finer than the clock's reading costs.
    auto ms = [](double v) { return std::round(v * 1e4) / 1e4; };
    Json stages = Json::object();
    for (int i = 0; i < engine::kFrameStageCount; ++i) {
        const auto stage = static_cast<engine::FrameStage>(i);
        stages[engine::FrameStageName(stage)] = {{"meanMs", ms(mean.stageMs[i])},
                                                 {"maxMs", ms(max.stageMs[i])},
                                                 {"frames", profile.StageFrames(stage)}};
    }
    return {{"frames", profile.frames()},
            {"frame", {{"meanMs", ms(mean.frameMs)}, {"maxMs", ms(max.frameMs)}}},
            {"stages", stages}};
}

// The scenario's input in the order it is due: entries timed from the run's
// start at once, those timed from a scene once that scene starts.
class InputTimeline {
public:
    explicit InputTimeline(std::vector<ScenarioInput> input) {
        for (ScenarioInput& in : input)
            (in.scene.empty() ? _due : _waiting).push_back(std::move(in));
    }
    void SceneStarted(const std::string& scene, double now) {
        const int visit = ++_visits[scene];
        for (auto it = _waiting.begin(); it != _waiting.end();) {
            if (it->scene != scene || it->visit != visit) {
                ++it;
                continue;
            }
            ScenarioInput in = std::move(*it);
            it = _waiting.erase(it);
            in.at += now;
            auto at = std::upper_bound(_due.begin() + static_cast<long>(_next), _due.end(), in.at,
                                       [](double t, const ScenarioInput& e) { return t < e.at; });
            _due.insert(at, std::move(in));
        }
    }
    void PushDue(double now) {
        while (_next < _due.size() && _due[_next].at <= now + 1e-9)
            engine::PlatformEvents::Push(_due[_next++].event);
    }

private:
    std::vector<ScenarioInput> _due;  // by time
    size_t _next = 0;
    std::vector<ScenarioInput> _waiting;
    std::map<std::string, int> _visits;
};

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

// False with `failure` set when the report did not reach the disk whole.
bool WriteReport(const std::string& path, const Json& report, std::string& failure) {
    // Stored strings come from outside; one that is not UTF-8 must not sink the report.
    const std::string text = report.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    return engine::WriteFileBytes(path, text.data(), text.size(), &failure);
}

// What a run leaves behind; `error` says why it stopped before its first frame.
struct RunOutcome {
    long frames = 0;
    std::string error;
    Json expectation;  // what the scenario expected and what the run earned, if it expected any
};

Json ReportJson(const Scenario& s, GameSession* session, const engine::LogCapture& capture,
                const RunOutcome& outcome) {
    engine::Runtime* rt = session ? &session->Runtime() : nullptr;
    const bool asked = rt && rt->hasPendingSceneLoad();
    Json report = {{"frames", outcome.frames},
                   {"seconds", static_cast<double>(outcome.frames) / s.fps},
                   {"scene", rt ? rt->activeScene().name() : ""},
                   {"requested", asked ? Json(rt->pendingSceneLoad()) : Json(nullptr)},
                   {"prefs", session ? PrefsJson(session->Prefs()) : Json::object()},
                   {"log", LogJson(capture)},
                   {"events", EventsJson()},
                   {"watch", rt ? WatchJson(s, *rt) : Json::object()},
                   {"profile", rt ? ProfileJson(rt->profile()) : Json(nullptr)}};
    if (!outcome.expectation.is_null()) report["expect"] = outcome.expectation;
    if (!outcome.error.empty()) report["error"] = outcome.error;
    return report;
}

// The console was kept quiet for the report, but a run that could not start must say why.
void PrintErrors(const engine::LogCapture& capture, const AppOptions& options) {
    if (options.reportPath.empty()) return;
    for (const auto& line : capture.lines())
        if (line.level == engine::LogLevel::Error) std::fprintf(stderr, "%s\n", line.text.c_str());
}

// 1 when a screenshot was asked for and could not be written.
int SaveScreenshot(const std::string& path) {
    if (path.empty()) return 0;
    ScreenshotWriter writer = GetScreenshotWriter();
    if (writer && writer(path)) return 0;
    engine::Debug::LogError("Screenshot could not be written to " + path);
    return 1;
}

// Runs the scenario's frames with its input; the number of frames run.
long PlayFrames(engine::Runtime& rt, Scenario& scenario) {
    const float dt = 1.0f / static_cast<float>(scenario.fps);
    const long frames = std::lround(scenario.seconds * scenario.fps);
    InputTimeline input(std::move(scenario.input));
    input.SceneStarted(rt.activeScene().name(), 0);
    long frame = 0;
    for (; frame < frames; ++frame) {
        input.PushDue(static_cast<double>(frame) / scenario.fps);
        const std::string before = rt.activeScene().name();
        rt.Frame(dt);
        // A load happens at the start of a frame: that frame is the new scene's first.
        if (rt.activeScene().name() != before)
            input.SceneStarted(rt.activeScene().name(), static_cast<double>(frame) / scenario.fps);
        const bool arrived =
            !scenario.untilScene.empty() && rt.activeScene().name() == scenario.untilScene;
        const bool asked =
            !scenario.untilRequested.empty() && rt.pendingSceneLoad() == scenario.untilRequested;
        if (arrived || asked) {
            ++frame;
            break;
        }
    }
    return frame;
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
    // A headless run plays for tests and replays; it never starts a browser.
    engine::LinkOpener::SetLaunching(false);
    AppOptions sessionOptions = options;
    sessionOptions.device = scenario.device;
    sessionOptions.screenWidth = scenario.screenWidth;
    sessionOptions.screenHeight = scenario.screenHeight;
    sessionOptions.safeArea = scenario.safeArea;
    sessionOptions.seed = scenario.seed;
    auto session = GameSession::Create(sessionOptions, /*inMemoryPrefsByDefault=*/true);
    RunOutcome outcome;
    if (!session) {
        outcome.error = "the game could not start: see the log";
    } else {
        for (const auto& [key, value] : scenario.prefs) {
            if (std::holds_alternative<int>(value))
                engine::PlayerPrefs::SetInt(key, std::get<int>(value));
            else
                engine::PlayerPrefs::SetString(key, std::get<std::string>(value));
        }
        if (!session->LoadStartScene(scenario.scene))
            outcome.error = "the start scene '" + session->StartSceneName(scenario.scene) +
                            "' could not be loaded: see the log";
    }
    int status = 0;
    if (!outcome.error.empty()) {
        PrintErrors(capture, options);
        std::fprintf(stderr, "dunmere: %s\n", outcome.error.c_str());
        status = 1;
    } else {
        const std::string startScene = session->Runtime().activeScene().name();
        session->Runtime().profile().SetEnabled(true);
        outcome.frames = PlayFrames(session->Runtime(), scenario);
        outcome.expectation = CheckExpectation(scenario, startScene, status);
        if (SaveScreenshot(options.screenshotPath) != 0) status = 1;
    }
    std::string failure;
    if (!options.reportPath.empty() &&
        !WriteReport(options.reportPath, ReportJson(scenario, session.get(), capture, outcome),
                     failure)) {
        std::fprintf(stderr, "dunmere: the report %s %s\n",
                     engine::PrintablePath(options.reportPath).c_str(), failure.c_str());
        return 1;
    }
    return status;
}

}  // namespace Quillon::Dunmere::App
