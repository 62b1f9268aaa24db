/*
 * Hands out web view backends that show nothing and write each request into a View record. Backend
 * and provider share the record, so a test can read it after the backend is gone.
 */
#include "support/RecordingWebViews.h"

namespace testing_support {
namespace {

class RecordingBackend : public engine::WebViewBackend {
public:
    explicit RecordingBackend(std::shared_ptr<RecordingWebViews::View> view) : _view(view) {}
    // The record stays in views; clearing alive is what takes it out of viewCount.
    ~RecordingBackend() override { _view->alive = false; }
    void SetMargins(const engine::WebViewMargins& margins) override { _view->margins = margins; }
    void SetVisibility(bool visible) override { _view->visible = visible; }
    void LoadURL(const std::string& url) override { _view->loads.push_back(url); }
    void EvaluateJS(const std::string& script) override { _view->scripts.push_back(script); }
    bool canGoBack() const override { return _view->canGoBack; }
    bool canGoForward() const override { return _view->canGoForward; }
    // Only counts the call: loads and canGoBack stay as they were until the test changes them.
    void GoBack() override { ++_view->backs; }
    void GoForward() override { ++_view->forwards; }
    std::string userAgent() const override { return "RecordingWebViews"; }

private:
    std::shared_ptr<RecordingWebViews::View> _view;
};

}  // namespace

std::unique_ptr<engine::WebViewBackend> RecordingWebViews::CreateView(
    const engine::WebViewSettings& settings, engine::WebViewBackend::Post post, std::string&) {
    auto view = std::make_shared<View>();
    view->settings = settings;
    // Kept so that a test can post messages as the page would.
    view->post = std::move(post);
    views.push_back(view);
    return std::make_unique<RecordingBackend>(view);
}

}  // namespace testing_support
