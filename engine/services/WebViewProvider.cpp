#include "engine/services/WebViewProvider.h"

namespace engine {
namespace {

WebViewProvider*& slot() {
    static WebViewProvider* provider = nullptr;
    return provider;
}

}  // namespace

const char* WebViewProvider::kNoProviderReason =
    "this build has no web view (built without WebKitGTK)";

WebViewProvider* WebViewProvider::Current() {
    return slot();
}

void WebViewProvider::Set(WebViewProvider* provider) {
    slot() = provider;
}

}  // namespace engine
