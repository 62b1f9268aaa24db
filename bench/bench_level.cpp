// How fast the first level plays headless, in simulated seconds per wall
// second, and what one frame with one physics step costs while the character
// runs (engine and game together).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/input/PlatformEvents.h"
#include "engine/services/UsageEvents.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefsStore.h"
#include "game/level/GameCore.h"
#include "game/player/PlayerMoveController.h"

namespace {

using Quillon::Dunmere::GameCore;
using Quillon::Dunmere::PlayerMoveController;

constexpr float kFrame = 1.0f / 60.0f;

// The pointer script of the goal scenario: a tap to run, a held press over the spikes.
struct Touch {
    float at;
    bool down;
};
constexpr Touch kScript[] = {{3.3f, true}, {3.34f, false}, {4.1f, true}, {4.8f, false}};

class Level {
public:
    // `jumpArc` is the stored jump arc setting the level starts with.
    explicit Level(int jumpArc = 0) : _prefs(engine::PrefsStore::OpenInMemory()) {
        engine::Debug::SetConsoleEcho(false);
        engine::PlayerPrefs::SetStore(_prefs.get());
        engine::PlayerPrefs::SetInt("JumpArc", jumpArc);
        engine::PlatformEvents::Clear();
        _runtime = std::make_unique<engine::Runtime>();
        engine::InputModule::Get();
        _runtime->LoadSceneNow("L01S01");
    }
    ~Level() {
        _runtime.reset();
        engine::PlayerPrefs::SetStore(nullptr);
        engine::UsageEvents::ClearRecorded();
    }
    // Plays until `seconds`, feeding the script's touches as they fall due.
    void PlayUntil(float seconds) {
        for (; _time < seconds; _time += kFrame) {
            while (_next < std::size(kScript) && kScript[_next].at <= _time) Push(kScript[_next++]);
            _runtime->Frame(kFrame);
        }
    }
    engine::Runtime& Rt() { return *_runtime; }

    static void Push(const Touch& touch) {
        engine::PlatformEvent e;
        e.kind = touch.down ? engine::PlatformEvent::Kind::PointerDown
                            : engine::PlatformEvent::Kind::PointerUp;
        e.position = {540, 800};
        engine::PlatformEvents::Push(e);
    }

private:
    std::unique_ptr<engine::PrefsStore> _prefs;
    std::unique_ptr<engine::Runtime> _runtime;
    float _time = 0;
    size_t _next = 0;
};

void BM_PlayL01S01ToTheGoal(benchmark::State& state) {
    constexpr float kSeconds = 20.0f;
    for (auto _ : state) {
        // Loading the scene and its content is a start-up cost, not simulation.
        state.PauseTiming();
        auto level = std::make_unique<Level>();
        state.ResumeTiming();
        level->PlayUntil(kSeconds);
        if (GameCore::Instance()->CurrentGameState() != GameCore::GameState::End) {
            state.SkipWithError("the scripted run did not reach the goal");
            break;
        }
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_per_wall_second"] = benchmark::Counter(
        kSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayL01S01ToTheGoal)->Unit(benchmark::kMillisecond);

// The character runs along the bottom floor; every half second it is put back
// at the start, so the run never reaches the spikes.
void BM_FrameWithTheCharacterRunning(benchmark::State& state) {
    Level level;
    level.PlayUntil(3.6f);
    PlayerMoveController* player =
        GameCore::Instance()->CurrentPlayer()->GetComponent<PlayerMoveController>();
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 25 == 0) player->Root()->SetPosition({-6, -14.5f, 0});
        level.Rt().Frame(0.02f);
    }
    benchmark::DoNotOptimize(player->CurrentState());
}
BENCHMARK(BM_FrameWithTheCharacterRunning)->Unit(benchmark::kMicrosecond);

// The same frame with the frame profile off (0) and on (1), as the window and
// headless runs keep it: the profile's own cost in a frame of the real game.
void BM_FrameWithTheCharacterRunningProfiled(benchmark::State& state) {
    Level level;
    level.PlayUntil(3.6f);
    level.Rt().profile().SetEnabled(state.range(0) != 0);
    PlayerMoveController* player =
        GameCore::Instance()->CurrentPlayer()->GetComponent<PlayerMoveController>();
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 25 == 0) player->Root()->SetPosition({-6, -14.5f, 0});
        level.Rt().Frame(0.02f);
    }
    benchmark::DoNotOptimize(level.Rt().profile().frames());
}
BENCHMARK(BM_FrameWithTheCharacterRunningProfiled)
    ->ArgName("profile")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// The finger held on the bottom floor: the charge at its full force, its gauge
// drawn, and with the jump arc setting on (argument 1) the arc predicted and
// cast against the level in every frame.
void BM_FrameWithTheCharacterCharging(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    level.PlayUntil(3.6f);
    Level::Push({0, true});
    level.PlayUntil(3.7f);
    PlayerMoveController* player =
        GameCore::Instance()->CurrentPlayer()->GetComponent<PlayerMoveController>();
    if (player->CurrentState() != PlayerMoveController::States::Charge) {
        state.SkipWithError("the held finger did not start a charge");
        return;
    }
    for (auto _ : state) level.Rt().Frame(0.02f);
    benchmark::DoNotOptimize(player->JumpForce());
}
BENCHMARK(BM_FrameWithTheCharacterCharging)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
