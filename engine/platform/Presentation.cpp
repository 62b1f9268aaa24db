#include "engine/platform/Presentation.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputModule.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/WebKitLoader.h"
#include "engine/render/ParticleModule.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/WebModule.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void InstallPresentation(Runtime& runtime) {
    runtime.GetOrAddModule<InputModule>();
    runtime.GetOrAddModule<EventSystem>();
    // Web view callbacks come right after the UI's pointer events.
    runtime.GetOrAddModule<WebModule>();
    runtime.GetOrAddModule<ParticleModule>();
    runtime.GetOrAddModule<AudioModule>();
    runtime.GetOrAddModule<RenderModule>();
    // Resources::Load finds sprites from the start, before any scene names one.
    if (Runtime::Current() == &runtime) SpriteLibrary::Get();
#ifdef __EMSCRIPTEN__
    // In a page, views are frames of the page and requests the browser's fetch.
    detail::BrowserPage::Install();
#endif
#if DUNMERE_WEBVIEW
    // Web requests fetch http(s) from now on and views wait for a window; WebKitGTK is
    // loaded with the first of either.
    detail::WebKitLoader::Install();
#endif
}

}  // namespace engine
