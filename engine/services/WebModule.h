// Runs the web services at the frame's platform step: pumps the platform's
// web view provider without blocking, completes file requests, and delivers
// what each web view posted since the last frame to its callbacks. Joins a
// runtime when the first web view or web request is made.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeModule.h"

namespace engine {

class WebRequest;
class WebView;

class WebModule : public RuntimeModule {
public:
    void Register(WebView& view);
    void Start(std::shared_ptr<WebRequest> request);
    void PlatformInput() override;

    // Lets the platform work for up to `milliseconds` before the next frame, returning as
    // soon as something happened: for a loop that paces frames by waiting anyway.
    static void WaitForEvents(int milliseconds);

private:
    std::vector<Ref<WebView>> _views;
    std::vector<std::shared_ptr<WebRequest>> _fileRequests;
};

}  // namespace engine
