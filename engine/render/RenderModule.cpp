/*
 * Records a frame as a draw list and replays it into a backend's frame buffer. Record takes the
 * clear colour, the world, the screen passes and then the top passes. DrawFrame replays that list
 * whole, while Render replays only the boxes that differ from the list last shown. Cameras, world
 * renderers and passes must be registered before the frame that is to show them, and EndFrame
 * drops references that have died.
 */
#include "engine/render/RenderModule.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenPass.h"
#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/FramePasses.h"
#include "engine/render/detail/Painter.h"
#include "engine/render/detail/SdlBackend.h"
#include "engine/services/Device.h"

namespace engine {

RenderModule::RenderModule() = default;
RenderModule::~RenderModule() = default;

RenderModule& RenderModule::Get() {
    return Runtime::Current()->GetOrAddModule<RenderModule>();
}

bool RenderModule::SaveScreenshot(const std::string& path) {
    Runtime* rt = Runtime::Current();
    if (!rt) {
        Debug::LogError("No running game to take a screenshot of: " + path);
        return false;
    }
    // A target of its own leaves the window's frame and _shown alone, though Record still
    // overwrites _lastDrawCalls.
    std::unique_ptr<RenderBackend> target =
        RenderBackend::CreateHeadless(Screen::width(), Screen::height());
    if (!target) return false;
    RenderModule& module = rt->GetOrAddModule<RenderModule>();
    module.DrawFrame(*target);
    return target->SavePng(path);
}

void RenderModule::SetBackend(std::unique_ptr<RenderBackend> backend) {
    _backend = std::move(backend);
    // The kept list describes the old backend's pixels; without it the next Render draws the whole
    // frame.
    _shown.reset();
}

void RenderModule::RequestScreenshot(const std::string& path) {
    _screenshotPath = path;
}

detail::DrawList RenderModule::Record(RenderBackend& target) {
    // The target must be an SdlBackend, since this cast checks nothing.
    auto& sdl = static_cast<detail::SdlBackend&>(target);
    // Resized before the painter is made, which is handed the target's width, height and scale.
    if (sdl.screenWidth() != Screen::width() || sdl.screenHeight() != Screen::height())
        target.Resize(Screen::width(), Screen::height());
    detail::DrawList list;
    detail::Painter painter(sdl.textures(), list, sdl.width(), sdl.height(), sdl.scale());
    Camera* camera = Camera::main();
    Color bg = camera ? camera->backgroundColor() : Color::black();
    // Set from code, a channel may lie past 0 to 1; a cast of a float past a byte is undefined.
    auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
    };
    // Packed as 0xRRGGBB: channels 1, 0.5 and 0 become 255, 128 and 0, or 0xFF8000.
    list.Clear(byte(bg.r) << 16 | byte(bg.g) << 8 | byte(bg.b));
    // With no main camera the world is left out, but the passes still draw over a black frame.
    if (camera) {
        std::vector<detail::WorldItem> items;
        for (const auto& e : _world.entries())
            if (Component* c = e.target.Get(); c && c->isActiveAndEnabled())
                items.push_back({c, e.order});
        detail::DrawWorld(painter, *camera, items);
    }
    // The canvases' share of the drawing is the profile's UI stage.
    FrameProfile* profile = Runtime::Current() ? &Runtime::Current()->profile() : nullptr;
    if (profile) profile->Lap(FrameStage::Drawing);
    for (ScreenPass* pass : _screenPasses) pass->DrawScreen(painter);
    for (ScreenPass* pass : _topPasses) pass->DrawScreen(painter);
    if (profile) profile->Lap(FrameStage::UI);
    _lastDrawCalls = painter.drawCalls();
    return list;
}

void RenderModule::DrawFrame(RenderBackend& target) {
    auto& sdl = static_cast<detail::SdlBackend&>(target);
    detail::DrawList list = Record(target);
    sdl.frame().SetClip(sdl.frame().whole());
    list.Replay(sdl.frame());
    sdl.textures().EndFrame();
}

void RenderModule::Render() {
    if (!_backend) return;
    auto& sdl = static_cast<detail::SdlBackend&>(*_backend);
    // Comes before the generation is read below, because Record may resize the target.
    detail::DrawList list = Record(sdl);
    detail::FrameBuffer& frame = sdl.frame();
    // The last frame's pixels are still there, unless the frame was made anew.
    bool whole = !_shown || _shownGeneration != frame.generation();
    std::vector<detail::FrameBuffer::Box> changed =
        whole ? std::vector{frame.whole()}
              : list.ChangedSince(*_shown, frame.width(), frame.height());
    // With no boxes nothing is replayed, but Present is still called and told so.
    for (const detail::FrameBuffer::Box& box : changed) {
        frame.SetClip(box);
        list.Replay(frame);
    }
    frame.SetClip(frame.whole());
    sdl.textures().EndFrame();
    // The window's frame has the drawable's size; the screenshot has the screen's, as headless.
    if (!_screenshotPath.empty()) SaveScreenshot(std::exchange(_screenshotPath, {}));
    sdl.Present(changed, whole);
    // Replaced only after the comparison with the old list and the replay of the new one, both of
    // which still needed them.
    _shown = std::make_unique<detail::DrawList>(std::move(list));
    _shownGeneration = frame.generation();
}

void RenderModule::EndFrame() {
    std::erase_if(_cameras, [](const Ref<Camera>& c) { return !c; });
    _world.Prune();
}

void RenderModule::AddCamera(Camera* camera) {
    // A camera already listed keeps its place, so adding it again changes nothing.
    if (std::find(_cameras.begin(), _cameras.end(), Ref<Camera>(camera)) == _cameras.end())
        _cameras.emplace_back(camera);
}

void RenderModule::RemoveCamera(Camera* camera) {
    std::erase_if(_cameras, [camera](const Ref<Camera>& c) { return !c || c == camera; });
}

const std::vector<Ref<Camera>>& RenderModule::Cameras() {
    return _cameras;
}

void RenderModule::AddWorldRenderer(Component* renderer) {
    _world.Add(renderer);
}

void RenderModule::RemoveWorldRenderer(Component* renderer) {
    _world.Remove(renderer);
}

void RenderModule::AddScreenPass(ScreenPass* pass) {
    // A repeat is ignored, or the pass would draw twice a frame. The pointer is not owned and
    // stays for the module's life.
    if (std::find(_screenPasses.begin(), _screenPasses.end(), pass) == _screenPasses.end())
        _screenPasses.push_back(pass);
}

void RenderModule::AddTopPass(ScreenPass* pass) {
    // Only this list is searched, so a pass added to both lists is drawn in both.
    if (std::find(_topPasses.begin(), _topPasses.end(), pass) == _topPasses.end())
        _topPasses.push_back(pass);
}

}  // namespace engine
