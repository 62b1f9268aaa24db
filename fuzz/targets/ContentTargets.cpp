// Content files: each check writes the bytes as one file of the fuzz content
// folder, then loads what names it and plays a few frames with a tap, the way
// a headless run would.
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentCache.h"
#include "engine/input/PlatformEvents.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteLibrary.h"
#include "fuzz/targets/HostileInput.h"
#include "fuzz/targets/Targets.h"

namespace Quillon::Dunmere::Fuzz {

namespace {

constexpr int kFrames = 30;

// A menu with the objects the shipped controllers animate, for controllers to bind to.
const char* kAnimatedScene = R"({"objects": [
  {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
   "children": [
    {"name": "Menu", "id": "menu", "layer": "UI",
     "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "CanvasGroup"},
                    {"type": "Animator", "_controller": "animators/Fuzz.json"}],
     "children": [
      {"name": "Window", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Image"}],
       "children": [
        {"name": "MainPage", "layer": "UI", "components": [{"type": "RectTransform"}]},
        {"name": "QuitPage", "layer": "UI", "components": [{"type": "RectTransform"}]},
        {"name": "RetryPage", "layer": "UI", "components": [{"type": "RectTransform"}]}]},
      {"name": "Body", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "Title", "layer": "UI",
       "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Dunmere"}]}]}]}]})";

const char* kPlacingScene = R"({"objects": [{"place": "templates/Fuzz.json"}]})";
// A map is placed as a level scene places its own; its tilesets are the shipped ones.
const char* kMapScene = R"({"objects": [{"place": "levels/Fuzz.tmj", "id": "map"}]})";

void WriteText(const std::string& relativePath, const std::string& text) {
    WriteFuzzFile(relativePath, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// A run as a headless run starts one, on the fuzz content with in-memory preferences.
std::unique_ptr<App::GameSession> StartSession() {
    engine::Debug::SetConsoleEcho(false);
    App::AppOptions options;
    options.headless = true;
    options.contentRoot = FuzzContentRoot();
    options.device = "Fuzz";
    // Small, so that drawing the last frame costs little.
    options.screenWidth = 108;
    options.screenHeight = 192;
    options.seed = 7;
    return App::GameSession::Create(options, /*inMemoryPrefsByDefault=*/true);
}

void Push(engine::PlatformEvent::Kind kind) {
    engine::PlatformEvent e;
    e.kind = kind;
    e.position = {54, 96};
    engine::PlatformEvents::Push(e);
}

// A tap across the frames, so input reaches the scene too; the last frame is drawn.
void PlayFrames(engine::Runtime& rt) {
    for (int i = 0; i < kFrames; ++i) {
        if (i == kFrames / 3) Push(engine::PlatformEvent::Kind::PointerDown);
        if (i == 2 * kFrames / 3) Push(engine::PlatformEvent::Kind::PointerUp);
        rt.Frame(1.0f / 60.0f);
    }
    engine::PlatformEvents::Clear();
    engine::RenderModule::SaveScreenshot(FuzzContentRoot() + "/last-frame.png");
}

void PlayScene(const std::string& name) {
    auto session = StartSession();
    if (session && session->LoadStartScene(name)) PlayFrames(session->Runtime());
}

}  // namespace

void RunScene(const uint8_t* data, size_t size) {
    WriteFuzzFile("scenes/Fuzz.json", data, size);
    PlayScene("Fuzz");
}

void RunTemplate(const uint8_t* data, size_t size) {
    WriteText("scenes/FuzzPlacing.json", kPlacingScene);
    WriteFuzzFile("templates/Fuzz.json", data, size);
    PlayScene("FuzzPlacing");
}

void RunTiledMap(const uint8_t* data, size_t size) {
    WriteText("scenes/FuzzMap.json", kMapScene);
    WriteFuzzFile("levels/Fuzz.tmj", data, size);
    PlayScene("FuzzMap");
}

void RunAsset(const uint8_t* data, size_t size) {
    WriteFuzzFile("assets/Fuzz.json", data, size);
    auto session = StartSession();
    if (!session) return;
    std::vector<engine::ContentError> errors;
    engine::ContentCache::Of(session->Runtime()).LoadAsset("assets/Fuzz.json", errors);
}

void RunShape(const uint8_t* data, size_t size) {
    WriteFuzzFile("sprites/Fuzz.shape.json", data, size);
    auto session = StartSession();
    if (!session) return;
    std::string error;
    if (engine::Sprite* sprite =
            engine::SpriteLibrary::Get().Load("sprites/Fuzz.shape.json", error))
        sprite->Rasterize(48, 48, 100.0f);
}

void RunAnimator(const uint8_t* data, size_t size) {
    WriteText("scenes/FuzzAnimated.json", kAnimatedScene);
    WriteFuzzFile("animators/Fuzz.json", data, size);
    auto session = StartSession();
    if (!session || !session->LoadStartScene("FuzzAnimated")) return;
    engine::GameObject* menu = session->Runtime().activeScene().Find("Menu");
    engine::Animator* animator = menu ? menu->GetComponent<engine::Animator>() : nullptr;
    // Game code pulls the triggers; here every one of them is pulled at once.
    if (animator && animator->controller())
        for (const auto& parameter : animator->controller()->parameters)
            if (parameter.type == engine::AnimatorController::Parameter::Type::Trigger)
                animator->SetTrigger(parameter.name);
    PlayFrames(session->Runtime());
}

}  // namespace Quillon::Dunmere::Fuzz
