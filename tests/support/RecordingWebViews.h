// A web view provider for tests that need no display: views record what they
// are asked to load and their history is whatever the test says; fetches wait
// until the test answers them. It is the current provider for its lifetime.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/WebRequest.h"
#include "engine/services/WebViewProvider.h"

namespace testing_support {

class RecordingWebViews : public engine::WebViewProvider {
public:
    struct View {
        engine::WebViewSettings settings;
        std::vector<std::string> loads;
        std::vector<std::string> scripts;
        bool canGoBack = false;
        bool canGoForward = false;
        int backs = 0;
        int forwards = 0;
        bool alive = true;
        engine::WebViewMargins margins;
        bool visible = false;
        engine::WebViewBackend::Post post;
    };

    RecordingWebViews() : _previous(engine::WebViewProvider::Current()) { Set(this); }
    ~RecordingWebViews() override { Set(_previous); }

    std::unique_ptr<engine::WebViewBackend> CreateView(const engine::WebViewSettings& settings,
                                                       engine::WebViewBackend::Post post,
                                                       std::string& whyNot) override;
    void Fetch(std::shared_ptr<engine::WebRequest> request) override {
        fetches.push_back(std::move(request));
    }
    void Pump(int) override {}
    int viewCount() const override {
        int alive = 0;
        for (const auto& view : views) alive += view->alive ? 1 : 0;
        return alive;
    }

    // Every view made, in order, also after it was destroyed.
    std::vector<std::shared_ptr<View>> views;
    std::vector<std::shared_ptr<engine::WebRequest>> fetches;

private:
    engine::WebViewProvider* _previous;
};

}  // namespace testing_support
