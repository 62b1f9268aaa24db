#include "app/modes/BrowserMode.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/FontFaces.h"
#include "engine/services/Haptics.h"

namespace Quillon::Dunmere::App {

namespace {

// Where the vibration API is, it stands in for the phone's haptic engine;
// elsewhere a request plays nothing, as the game expects.
// clang-format off
EM_JS(int, dunmere_vibrate, (int milliseconds), {
    try {
        return navigator.vibrate && navigator.vibrate(milliseconds) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// Desktop browsers offer the call too and do nothing with it: only a touch-first
// device counts as having a motor.
// clang-format off
EM_JS(int, dunmere_can_vibrate, (), {
    const coarse = window.matchMedia && window.matchMedia("(pointer: coarse)").matches;
    return typeof navigator.vibrate === "function" && coarse ? 1 : 0;
});
// clang-format on

class VibrationDevice : public engine::Haptics::Device {
public:
    bool Play(const engine::Haptics::Rumble& rumble) override {
        return rumble.milliseconds > 0 && dunmere_vibrate(rumble.milliseconds) != 0;
    }
    bool builtIn() const override { return _canVibrate; }

private:
    bool _canVibrate = dunmere_can_vibrate() != 0;
};

EM_JS(void, dunmere_first_frame, (double milliseconds), {
    if (Module["dunmereFirstFrame"]) Module["dunmereFirstFrame"](milliseconds);
});

// The page keeps the work of each frame (for its benchmark) and shows the active
// scene on the document (for its tests and for anyone looking at the page).
// clang-format off
EM_JS(void, dunmere_frame_done, (double milliseconds, const char* scene), {
    const work = Module["dunmereFrameWork"] = Module["dunmereFrameWork"] || {frames : 0, total : 0, max : 0};
    work.frames++;
    work.total += milliseconds;
    work.max = Math.max(work.max, milliseconds);
    if (scene) document.body.dataset.scene = UTF8ToString(scene);
});
// clang-format on

// The faces of the CJK languages come from the page's fonts/ folder the first
// time a text needs one; the page writes the file where the game asked for it.
// clang-format off
EM_JS(void, dunmere_fetch_font, (int face, const char* path), {
    if (Module["dunmereFetchFont"]) Module["dunmereFetchFont"](face, UTF8ToString(path));
});
// clang-format on

void DrawLettersFromThePage() {
    engine::FontFaces& faces = engine::FontFaces::Get();
    faces.UseFaceFolder("/fonts");
    faces.SetFetchHook(
        [](int face, const std::string& path) { dunmere_fetch_font(face, path.c_str()); });
}

struct BrowserRun {
    std::unique_ptr<GameSession> session;
    double startedAt = 0;
    double lastFrameAt = 0;
    long frames = 0;
    std::string scene;
};

BrowserRun& Run() {
    static BrowserRun run;
    return run;
}

// One animation frame of the browser: the same frame the desktop runs, timed by
// the page's clock. The engine's physics keeps its own fixed step.
void Frame() {
    BrowserRun& run = Run();
    const double now = emscripten_get_now();
    const double dt = run.lastFrameAt > 0 ? (now - run.lastFrameAt) / 1000.0 : 1.0 / 60.0;
    run.lastFrameAt = now;
    engine::GameWindow::PumpEvents();
    // A tab left in the background gets no frames; coming back is one slow frame, not a leap.
    engine::Runtime& runtime = run.session->Runtime();
    runtime.Frame(static_cast<float>(std::clamp(dt, 0.0, 0.1)));
    const std::string& scene = runtime.activeScene().name();
    const bool sceneChanged = scene != run.scene;
    if (sceneChanged) run.scene = scene;
    dunmere_frame_done(emscripten_get_now() - now, sceneChanged ? scene.c_str() : nullptr);
    if (++run.frames == 1) {
        const double shown = emscripten_get_now() - run.startedAt;
        engine::Debug::Log(fmt::format("First frame shown {:.1f} ms after start", shown));
        dunmere_first_frame(shown);
    }
}

bool OpenCanvas(const AppOptions& options) {
    engine::GameWindow::Settings settings;
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    settings.width = std::max(1, static_cast<int>(std::lround(cssWidth)));
    settings.height = std::max(1, static_cast<int>(std::lround(cssHeight)));
    settings.screenWidth = options.screenWidth;
    settings.screenHeight = options.screenHeight;
    return engine::GameWindow::Open(settings);
}

}  // namespace

int RunInBrowser(const AppOptions& options) {
    BrowserRun& run = Run();
    run.startedAt = emscripten_get_now();
    DrawLettersFromThePage();
    run.session = GameSession::Create(options, /*inMemoryPrefsByDefault=*/false);
    if (!run.session) return 1;
    if (!OpenCanvas(options)) return 1;
    engine::Haptics::SetDevice(std::make_unique<VibrationDevice>());
    // The page resumes the audio context at the first touch; until then it plays silently.
    engine::AudioModule::Get().OpenDevice();
    if (!run.session->LoadStartScene(options.scene)) {
        engine::Debug::LogError("The start scene could not be loaded");
        return 1;
    }
    // 0: on the browser's animation frames. main returns; the page keeps the runtime.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}

}  // namespace Quillon::Dunmere::App

// What a scenario's "watch" tells, for the page's tests: 1 when the active scene has
// an object of that name active in its hierarchy, 0 when it is inactive, -1 when none.
extern "C" EMSCRIPTEN_KEEPALIVE int dunmere_object_active(const char* name) {
    auto& run = Quillon::Dunmere::App::Run();
    if (!run.session || !name) return -1;
    const engine::GameObject* object = run.session->Runtime().activeScene().Find(name);
    return object ? (object->activeInHierarchy() ? 1 : 0) : -1;
}

extern "C" EMSCRIPTEN_KEEPALIVE void dunmere_font_arrived(int face) {
    engine::FontFaces::Get().FaceArrived(face);
}

#endif
