#include "engine/services/WebViewProvider.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {

// The platform installs its provider on each runtime it presents. One set while no runtime
// is current belongs to the thread and serves its runtimes that have none of their own (a
// test's recording provider, made before its runtime).
struct ProviderSlot : RuntimeModule {
    WebViewProvider* provider = nullptr;
};

WebViewProvider*& slot() {
    return Runtime::CurrentModule<ProviderSlot>().provider;
}

}  // namespace

const char* WebViewProvider::kNoProviderReason =
    "this build has no web view (built without WebKitGTK)";

WebViewProvider* WebViewProvider::Current() {
    if (WebViewProvider* own = slot()) return own;
    return Runtime::ThreadModule<ProviderSlot>().provider;
}

void WebViewProvider::Set(WebViewProvider* provider) {
    slot() = provider;
}

}  // namespace engine
