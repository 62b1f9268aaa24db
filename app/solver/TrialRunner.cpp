/*
 * Plays one trial as a fixed-step game session and carries trials over a line protocol. Play makes
 * a fresh session, and around each frame of the attempt Trial pushes the script's presses before
 * it and reads events, score and player position after it. The cells and the ending gathered that
 * way become the TrialOutcome. The request and outcome functions turn both sides into single JSON
 * lines, and RunSolverWorker joins the pieces into a loop: read a request, play it, answer.
 */
#include "app/solver/TrialRunner.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/PlatformEvents.h"
#include "engine/services/UsageEvents.h"
#include "game/level/GameCore.h"
#include "game/level/ScoreManager.h"
#include "game/level/StageObjectManager.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere::App {

using Json = nlohmann::ordered_json;

namespace {

// An orb is worth this much; before the goal the score is the orbs alone.
constexpr int kOrbScore = 10;
// Frames played past the goal, so the completion's bonus and rank are in.
constexpr int kFramesAfterTheGoal = 2;

using States = PlayerMoveController::States;

void PushPointer(engine::PlatformEvent::Kind kind) {
    engine::PlatformEvent e;
    e.kind = kind;
    e.position = {static_cast<float>(kPressX), static_cast<float>(kPressY)};
    engine::PlatformEvents::Push(e);
}

// Packs the surface, the running direction and being in the air into one number from 0 to 15. An
// angle of 270 becomes -90 by the remainder, then quarter -1, which the double modulo turns into
// 3; reversed and in the air that gives 3 + 4 + 8 = 15.
int Heading(const PlayerMoveController& controller) {
    float angle = std::remainder(controller.CurrentAngle(), 360.0f);
    int quarter = static_cast<int>(std::lround(angle / 90.0f));
    quarter = ((quarter % 4) + 4) % 4;
    const States s = controller.CurrentState();
    const bool air = s == States::Jump || s == States::FloatingCharge;
    return quarter + (controller.Reverse() ? 4 : 0) + (air ? 8 : 0);
}

// The usage events since `from` that say how the attempt went.
struct Ending {
    bool completed = false, failed = false;
    int deaths = 0;
};
// `from` is left at the end of the list, so the next call sees just the new events and no death is
// counted twice. The quotes in the search text keep a longer name that contains it from matching.
void ReadEvents(size_t& from, Ending& ending) {
    const auto& events = engine::UsageEvents::Recorded();
    for (; from < events.size(); ++from) {
        const auto& e = events[from];
        if (e.kind == "level_complete") ending.completed = true;
        if (e.kind == "level_fail") ending.failed = true;
        if (e.kind == "custom" && e.data.find("\"PlayerDead\"") != std::string::npos)
            ++ending.deaths;
    }
}

class Trial {
public:
    Trial(const PressScript& script, TrialOutcome& out) : _script(script), _out(out) {}

    // Must run before the frame that is to see the input. A press with equal `down` and `up` sends
    // both events in that one frame, down first.
    void BeforeFrame(int frame) {
        for (const Press& p : _script.presses) {
            if (p.down == frame) PushPointer(engine::PlatformEvent::Kind::PointerDown);
            if (p.up == frame) PushPointer(engine::PlatformEvent::Kind::PointerUp);
        }
    }
    // False once the attempt has ended.
    bool AfterFrame(int frame) {
        // Events come first, so a death in this frame already counts in the cell noted below. The
        // frame that ends the attempt adds no cell. While there is no GameCore yet, the trial
        // simply goes on.
        ReadEvents(_eventsRead, _ending);
        const GameCore* core = GameCore::Instance();
        if (_ending.completed || _ending.failed || !core)
            return !(_ending.completed || _ending.failed);
        if (const engine::GameObject* player = core->CurrentPlayer()) Note(*core, *player, frame);
        return true;
    }
    const Ending& ending() const { return _ending; }

private:
    bool FingerDown(int frame) const {
        // The finger is up again in frame `up` itself: a press from 10 to 14 covers frames 10 to
        // 13, in step with the events BeforeFrame sends.
        for (const Press& p : _script.presses)
            if (p.down <= frame && frame < p.up) return true;
        return false;
    }
    void Note(const GameCore& core, const engine::GameObject& player, int frame) {
        auto* controller = player.GetComponent<PlayerMoveController>();
        if (!controller) return;
        // Done before the checks below, so lives and orbs are known even while the player is still
        // spawning.
        if (_out.lives == 0) FirstSight(core);
        // A cell does not record a held finger, so two runs in the same cell could go on
        // differently if one of them were still pressing.
        if (FingerDown(frame) || controller->CurrentState() == States::Spawn) return;
        engine::Vector3 at = player.transform().position();
        const ScoreManager* score = ScoreManager::Instance();
        SearchCell cell{score ? score->Score() / kOrbScore : 0, _ending.deaths,
                        static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)),
                        Heading(*controller)};
        if (_seen.insert(cell).second) _out.visits.emplace_back(cell, frame);
    }
    void FirstSight(const GameCore& core) {
        _out.lives = core.CurrentPlayerLifeCount();
        if (const engine::GameObject* stage = core.CurrentStageObject())
            if (auto* manager = stage->GetComponentInChildren<StageObjectManager>(true))
                _out.orbTotal = static_cast<int>(manager->OrbList().size());
    }

    const PressScript& _script;
    TrialOutcome& _out;
    Ending _ending;
    size_t _eventsRead = 0;
    std::set<SearchCell> _seen;
};

}  // namespace

TrialRunner::TrialRunner(AppOptions options) : _options(std::move(options)) {
    _fps = _options.fps.value_or(60);
}

TrialOutcome TrialRunner::Play(const PressScript& script, int frames) const {
    TrialOutcome out;
    auto session = GameSession::Create(_options, /*inMemoryPrefsByDefault=*/true);
    if (!session || !session->LoadStartScene(_options.scene)) {
        out.failed = true;
        return out;
    }
    engine::Runtime& rt = session->Runtime();
    // The step depends on the frame rate alone and not on the clock, so a trial can run faster
    // than real time without changing its frames.
    const float dt = 1.0f / static_cast<float>(_fps);
    Trial trial(script, out);
    int frame = 0;
    for (; frame < frames; ++frame) {
        trial.BeforeFrame(frame);
        rt.Frame(dt);
        if (!trial.AfterFrame(frame)) break;
    }
    out.completed = trial.ending().completed;
    out.failed = trial.ending().failed;
    if (out.completed) {
        // The loop was left by `break`, so `frame` is still the one in which the goal was touched.
        // Score and rank are read after the extra frames.
        out.goalFrame = frame;
        for (int i = 0; i < kFramesAfterTheGoal; ++i) rt.Frame(dt);
        frame += kFramesAfterTheGoal;
        if (const ScoreManager* score = ScoreManager::Instance()) {
            out.score = score->Score();
            out.rank = static_cast<int>(score->GetRank());
        }
    } else if (const ScoreManager* score = ScoreManager::Instance()) {
        out.score = score->Score();
    }
    // `frame` is an index, hence the + 1: a goal at 1500 gives 1500 + 2 + 1 = 1503 frames. A run
    // that uses up its limit leaves the loop with `frame` equal to `frames`, and the minimum takes
    // the extra one off again.
    out.frames = std::min(frame + 1, frames);
    return out;
}

std::string TrialRequestLine(int id, const PressScript& script, int frames) {
    Json presses = Json::array();
    for (const Press& p : script.presses) presses.push_back({p.down, p.up});
    return Json{{"id", id}, {"frames", frames}, {"presses", presses}}.dump();
}

bool ReadTrialRequest(const std::string& line, int& id, PressScript& script, int& frames) {
    // A missing key or a wrong type throws and comes back as false; by then the outputs may be
    // partly filled, so callers must not use them.
    try {
        Json j = Json::parse(line);
        id = j.at("id").get<int>();
        frames = j.at("frames").get<int>();
        script.presses.clear();
        for (const Json& p : j.at("presses"))
            script.presses.push_back({p.at(0).get<int>(), p.at(1).get<int>()});
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

std::string TrialOutcomeLine(int id, const TrialOutcome& o) {
    Json visits = Json::array();
    // A visit travels as six bare numbers, so their order here must match the one ReadTrialOutcome
    // reads.
    for (const auto& [c, frame] : o.visits)
        visits.push_back({c.orbs, c.deaths, c.x, c.y, c.heading, frame});
    return Json{{"id", id},
                {"visits", visits},
                {"completed", o.completed},
                {"failed", o.failed},
                {"score", o.score},
                {"rank", o.rank},
                {"goalFrame", o.goalFrame},
                {"frames", o.frames},
                {"orbTotal", o.orbTotal},
                {"lives", o.lives}}
        .dump();
}

bool ReadTrialOutcome(const std::string& line, int& id, TrialOutcome& o) {
    try {
        Json j = Json::parse(line);
        id = j.at("id").get<int>();
        o.visits.clear();
        for (const Json& v : j.at("visits"))
            o.visits.push_back(
                {SearchCell{v.at(0).get<int>(), v.at(1).get<int>(), v.at(2).get<int>(),
                            v.at(3).get<int>(), v.at(4).get<int>()},
                 v.at(5).get<int>()});
        o.completed = j.at("completed").get<bool>();
        o.failed = j.at("failed").get<bool>();
        o.score = j.at("score").get<int>();
        o.rank = j.at("rank").get<int>();
        o.goalFrame = j.at("goalFrame").get<int>();
        o.frames = j.at("frames").get<int>();
        o.orbTotal = j.at("orbTotal").get<int>();
        o.lives = j.at("lives").get<int>();
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

int RunSolverWorker(const AppOptions& options) {
    engine::Debug::SetConsoleEcho(false);
    TrialRunner runner(options);
    std::string line;
    while (std::getline(std::cin, line)) {
        int id = 0, frames = 0;
        PressScript script;
        if (!ReadTrialRequest(line, id, script, frames)) {
            std::fprintf(stderr, "dunmere --solve-worker: unreadable request: %s\n", line.c_str());
            return 2;
        }
        // endl also flushes; without that the answer could sit in the buffer while the solver
        // waits for it. Other text on standard output would reach the solver as a broken answer.
        std::cout << TrialOutcomeLine(id, runner.Play(script, frames)) << std::endl;
    }
    return 0;
}

}  // namespace Quillon::Dunmere::App
