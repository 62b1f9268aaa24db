// What a frame of the first level costs as a window plays it, with the game's
// feel at work: the landing squash, the name card at the opening, a death's
// burst and camera shake, the floating double jump's trail. Each run plays ten
// seconds of the level from its opening under a press script, frame and
// physics and the window's redraw into a 1080 x 1920 frame, and reports the
// CPU time a frame and the slowest frame. DUNMERE_BENCH_CONTENT names another content folder (an
// older build's, say) to play the same scripts against.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputModule.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/Presentation.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/services/Device.h"
#include "engine/services/UsageEvents.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefsStore.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSeconds = 10.0f;
// The opening frames draw the whole stage for the first time and fill the
// caches; the slowest frame is looked for after them.
constexpr float kWarmUp = 0.5f;

struct Touch {
    float at;
    bool down;
};

// The goal run's presses (two landings); the death run's (a death on the spikes,
// a respawn); the float's (a long jump and a double jump from its top).
const std::vector<Touch> kScripts[] = {
    {{3.3f, true}, {3.34f, false}, {4.1f, true}, {4.8f, false}},
    {{3.3f, true}, {3.34f, false}, {6.9f, true}, {6.94f, false}, {7.7f, true}, {8.4f, false}},
    {{3.3f, true}, {3.34f, false}, {4.1f, true}, {4.8f, false}, {5.1f, true}, {5.2f, false}},
};

double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

std::string ContentRoot() {
    const char* other = std::getenv("DUNMERE_BENCH_CONTENT");
    return other && *other ? other : DUNMERE_CONTENT_DIR;
}

class WindowLevel {
public:
    WindowLevel() : _prefs(engine::PrefsStore::OpenInMemory()) {
        engine::Debug::SetConsoleEcho(false);
        engine::PlayerPrefs::SetStore(_prefs.get());
        engine::PlayerPrefs::SetString("DeviceModelType", "Others");
        engine::PlatformEvents::Clear();
        engine::Screen::SetResolution(1080, 1920);
        _runtime =
            std::make_unique<engine::Runtime>(engine::RuntimeOptions{.contentRoot = ContentRoot()});
        engine::InstallPresentation(*_runtime);
        engine::InputModule::Get();
        engine::RenderModule::Get().SetBackend(engine::RenderBackend::CreateHeadless(1080, 1920));
        _loaded = _runtime->LoadSceneNow("L01S01");
    }
    ~WindowLevel() {
        engine::RenderModule::Get().SetBackend(nullptr);
        _runtime.reset();
        engine::PlayerPrefs::SetStore(nullptr);
        engine::UsageEvents::ClearRecorded();
    }
    bool Loaded() const { return _loaded; }
    // Plays the script's presses as they fall due; the frames played. `slowest`
    // keeps the longest frame after the warm-up, in milliseconds of this thread's
    // CPU, which a busy machine's preemptions do not lengthen.
    int Play(const std::vector<Touch>& script, double& slowest) {
        int frames = 0;
        size_t next = 0;
        for (float time = 0; time < kSeconds; time += kFrame, ++frames) {
            while (next < script.size() && script[next].at <= time) Push(script[next++]);
            const double begun = ThreadCpuMilliseconds();
            _runtime->Frame(kFrame);
            if (time >= kWarmUp) slowest = std::max(slowest, ThreadCpuMilliseconds() - begun);
        }
        return frames;
    }

private:
    static void Push(const Touch& touch) {
        engine::PlatformEvent e;
        e.kind = touch.down ? engine::PlatformEvent::Kind::PointerDown
                            : engine::PlatformEvent::Kind::PointerUp;
        e.position = {540, 800};
        engine::PlatformEvents::Push(e);
    }

    std::unique_ptr<engine::PrefsStore> _prefs;
    std::unique_ptr<engine::Runtime> _runtime;
    bool _loaded = false;
};

void BM_WindowFrameOfAPlayedLevel(benchmark::State& state) {
    const std::vector<Touch>& script = kScripts[state.range(0)];
    int64_t frames = 0;
    double slowest = 0;
    for (auto _ : state) {
        // Loading the scene and its content is a start-up cost, not a frame's.
        state.PauseTiming();
        auto level = std::make_unique<WindowLevel>();
        if (!level->Loaded()) {
            state.SkipWithError("L01S01 did not load");
            break;
        }
        state.ResumeTiming();
        frames += level->Play(script, slowest);
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
    // Frames per CPU second, inverted: the CPU time of one frame.
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The worst frame matters as much as the mean: a shake redraws the whole screen.
    state.counters["slowest_frame_ms"] = slowest;
}
BENCHMARK(BM_WindowFrameOfAPlayedLevel)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("goal|death|float")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(4);

}  // namespace
