/*
 * Carries one fetch from its address to either bytes or an error. Get hands the request to the
 * runtime's web module, and whoever carries it out ends it through Complete or Fail, after which
 * its result no longer changes.
 */
#include "engine/services/WebRequest.h"

#include <filesystem>

#include "engine/core/FileBytes.h"
#include "engine/core/Runtime.h"
#include "engine/services/WebFolders.h"
#include "engine/services/WebModule.h"

namespace engine {
namespace {

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

WebRequest::WebRequest(std::string url) : _url(std::move(url)) {
    _isFile = _url.find("://") == std::string::npos || StartsWithNoCase(_url, "file://");
}

// Never gives null: without a runtime the caller gets a request that has already failed.
std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
    auto request = std::make_shared<WebRequest>(url);
    Runtime* runtime = Runtime::Current();
    if (!runtime) {
        request->Fail("no running game to carry the request of " + url);
        return request;
    }
    runtime->GetOrAddModule<WebModule>().Start(request);
    return request;
}

void WebRequest::Complete(std::vector<uint8_t> bytes) {
    if (_done) return;
    if (bytes.size() > kMaximumBytes) {
        // _done is still false here, so Fail takes effect.
        Fail("more than " + std::to_string(kMaximumBytes) + " bytes");
        return;
    }
    _bytes = std::move(bytes);
    _done = true;
}

void WebRequest::Fail(const std::string& error) {
    if (_done) return;
    // succeeded() reads an empty error as success, so a failure must carry some text.
    _error = error.empty() ? "failed" : error;
    _bytes.clear();
    _done = true;
}

void WebRequest::ReadFile() {
    std::string path = _url;
    if (StartsWithNoCase(_url, "file://") && !WebFolders::PathOfFileUrl(_url, path)) {
        Fail("'" + _url + "' is no local file address");
        return;
    }
    std::error_code error;
    // Asking for the size first refuses a huge file before any of it is loaded; the limit is
    // passed on again in case the file grows meanwhile.
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        Fail("cannot read '" + path + "': " + error.message());
        return;
    }
    if (size > kMaximumBytes) {
        Fail("'" + path + "' is larger than " + std::to_string(kMaximumBytes) + " bytes");
        return;
    }
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes, kMaximumBytes)) {
        Fail("cannot read '" + path + "'");
        return;
    }
    Complete(std::move(bytes));
}

}  // namespace engine
