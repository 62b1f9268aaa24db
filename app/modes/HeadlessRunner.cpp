#include "app/modes/HeadlessRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/modes/InputTimeline.h"
#include "app/modes/Scenario.h"
#include "engine/core/FileBytes.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/JsonLimits.h"
#include "engine/input/ReplayDeck.h"
#include "engine/input/ReplayFile.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/UsageEvents.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/data/PrefsKeys.h"
#include "game/replay/BestRuns.h"
#include "game/replay/ReplayWatch.h"
#include "game/replay/RunRecorder.h"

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

// The stored best run of each level, in short.
Json RunsJson(engine::PrefsStore& store) {
    Json out = Json::object();
    for (const std::string& level : store.RunLevels()) {
        std::string error;
        auto run = engine::ParseReplay(store.GetRun(level), level, error);
        out[level] = run ? Json{{"score", run->score},
                                {"rank", run->rank},
                                {"time", run->attemptTime},
                                {"goalFrame", run->goalFrame},
                                {"content", run->contentVersion}}
                         : Json(error);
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

// What the replay noted of its attempt against what playing it again gave.
Json ReplayOutcomeJson(const engine::Replay& r) {
    return {{"outcome", r.outcome},     {"score", r.score},    {"rank", r.rank},
            {"goalFrame", r.goalFrame}, {"end", r.attemptEnd}, {"state", r.stateHash}};
}

Json ReportJson(const Scenario& s, GameSession* session, const engine::LogCapture& capture,
                const RunOutcome& outcome) {
    engine::Runtime* rt = session ? &session->Runtime() : nullptr;
    const bool asked = rt && rt->hasPendingSceneLoad();
    Json report = {{"frames", outcome.frames},
                   {"seconds", static_cast<double>(outcome.frames) / s.fps},
                   {"scene", rt ? rt->activeScene().name() : ""},
                   {"requested", asked ? Json(rt->pendingSceneLoad()) : Json(nullptr)},
                   {"prefs", session ? PrefsJson(session->Prefs()) : Json::object()},
                   {"runs", session ? RunsJson(session->Prefs()) : Json::object()},
                   {"log", LogJson(capture)},
                   {"events", EventsJson()},
                   {"watch", rt ? WatchJson(s, *rt) : Json::object()},
                   {"profile", rt ? ProfileJson(rt->profile()) : Json(nullptr)}};
    // The last attempt that ended, played or watched: a Watch shows here as the replay's.
    if (const auto& last = RunRecorder::LastAttempt()) {
        report["lastAttempt"] = ReplayOutcomeJson(*last);
        report["lastAttempt"]["watched"] = RunRecorder::Playing() != nullptr;
    }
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

}  // namespace

void SetScreenshotWriter(ScreenshotWriter writer) {
    WriterSlot() = writer;
}
ScreenshotWriter GetScreenshotWriter() {
    return WriterSlot();
}

std::unique_ptr<GameSession> StartScenario(const AppOptions& options, const Scenario& scenario,
                                           std::string& error) {
    AppOptions sessionOptions = options;
    sessionOptions.device = scenario.device;
    sessionOptions.screenWidth = scenario.screenWidth;
    sessionOptions.screenHeight = scenario.screenHeight;
    sessionOptions.safeArea = scenario.safeArea;
    sessionOptions.seed = scenario.seed;
    auto session = GameSession::Create(sessionOptions, /*inMemoryPrefsByDefault=*/true);
    if (!session) {
        error = "the game could not start: see the log";
        return session;
    }
    // A headless run plays for tests and replays; it never starts a browser.
    engine::LinkOpener::SetLaunching(false);
    for (const auto& [key, value] : scenario.prefs) {
        if (std::holds_alternative<int>(value))
            engine::PlayerPrefs::SetInt(key, std::get<int>(value));
        else
            engine::PlayerPrefs::SetString(key, std::get<std::string>(value));
    }
    if (!session->LoadStartScene(scenario.scene))
        error = "the start scene '" + session->StartSceneName(scenario.scene) +
                "' could not be loaded: see the log";
    return session;
}

long PlayFrames(engine::Runtime& rt, Scenario& scenario, const FrameObserver& afterFrame) {
    const float dt = 1.0f / static_cast<float>(scenario.fps);
    const long frames = std::lround(scenario.seconds * scenario.fps);
    InputTimeline input(std::move(scenario.input));
    input.SceneStarted(rt.activeScene().name(), 0);
    long frame = 0;
    for (; frame < frames; ++frame) {
        input.PushDue(static_cast<double>(frame) / scenario.fps);
        const std::string before = rt.activeScene().name();
        rt.Frame(dt);
        if (afterFrame) afterFrame(rt);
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

namespace {

// Plays the replay's tape to its end; the frames played.
long PlayReplay(engine::Runtime& rt, const engine::Replay& replay) {
    ReplayWatch::Watch(replay, "");
    // The first frame loads the level; the tape drives every frame from that one on.
    const long most = replay.tape.Frames() + 1;
    long frames = 0;
    while (frames < most && !(frames > 0 && !engine::ReplayDeck::Playing()) &&
           !engine::ReplayDeck::PlaybackEnded()) {
        rt.Frame(1.0f / 60.0f);
        ++frames;
    }
    return frames;
}

}  // namespace

int SaveLastReplay(const std::string& path) {
    if (path.empty()) return 0;
    const auto& last = RunRecorder::LastAttempt();
    if (!last) {
        engine::Debug::LogError("No attempt at a level ended in this run; no replay for " + path);
        return 1;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << engine::WriteReplay(*last);
    if (out.flush()) return 0;
    engine::Debug::LogError("The replay could not be written to " + path);
    return 1;
}

int RunReplayHeadless(const AppOptions& options) {
    std::vector<char> bytes;
    std::string error;
    if (!engine::ReadFileBytes(options.replayPath, bytes, engine::JsonLimits{}.maxBytes, &error)) {
        std::fprintf(stderr, "dunmere: %s: cannot read the replay: %s\n",
                     options.replayPath.c_str(), error.c_str());
        return 2;
    }
    const std::string_view text(bytes.data(), bytes.size());
    // A stored run is a scenario; it plays as one.
    if (!engine::IsReplayText(text)) {
        AppOptions asScenario = options;
        asScenario.scenarioPath = options.replayPath;
        return RunHeadless(asScenario);
    }
    auto replay = engine::ParseReplay(text, options.replayPath, error);
    if (!replay) {
        std::fprintf(stderr, "dunmere: %s\n", error.c_str());
        return 2;
    }
    engine::LogCapture capture;
    AppOptions sessionOptions = options;
    sessionOptions.screenWidth = replay->screenWidth;
    sessionOptions.screenHeight = replay->screenHeight;
    auto session = GameSession::Create(sessionOptions, /*inMemoryPrefsByDefault=*/true);
    if (!session) {
        PrintErrors(capture, options);
        std::fprintf(stderr, "dunmere: the game could not start: see the log\n");
        return 1;
    }
    engine::LinkOpener::SetLaunching(false);
    const long frames = PlayReplay(session->Runtime(), *replay);
    int status = 0;
    const auto& played = RunRecorder::LastAttempt();
    const Json expected = ReplayOutcomeJson(*replay);
    const Json got = played ? ReplayOutcomeJson(*played) : Json(nullptr);
    // A replay made from a stored run notes no outcome: it is played and reported.
    if (!replay->outcome.empty() && got != expected) {
        engine::Debug::LogError("The replay of " + replay->scene + " did not end as recorded: " +
                                "recorded " + expected.dump() + ", played " + got.dump());
        status = 3;
    }
    if (!BestRuns::Raceable(*replay))
        engine::Debug::Log("The replay of " + replay->scene +
                           " was recorded on another version of the level");
    if (SaveScreenshot(options.screenshotPath) != 0) status = 1;
    Json report = {{"frames", frames},        {"scene", session->Runtime().activeScene().name()},
                   {"recorded", expected},    {"played", got},
                   {"log", LogJson(capture)}, {"events", EventsJson()}};
    std::string failure;
    if (!options.reportPath.empty() && !WriteReport(options.reportPath, report, failure)) {
        std::fprintf(stderr, "dunmere: the report %s %s\n",
                     engine::PrintablePath(options.reportPath).c_str(), failure.c_str());
        return 1;
    }
    return status;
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
    RunOutcome outcome;
    auto session = StartScenario(options, scenario, outcome.error);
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
        if (SaveLastReplay(options.saveReplayPath) != 0) status = 1;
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
