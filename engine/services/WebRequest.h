// Fetches the bytes behind an address without blocking a frame: a file://
// address or a plain path is read at the next frame's platform step, an
// http(s) address goes to the platform's fetcher, and either way the request
// is done at a frame's platform step, where a waiting sequence sees it next.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class WebRequest {
public:
    // Nothing larger is read or fetched.
    static constexpr size_t kMaximumBytes = 32 * 1024 * 1024;

    // Starts a request on the current runtime (it needs one to be pumped).
    static std::shared_ptr<WebRequest> Get(const std::string& url);

    const std::string& url() const { return _url; }
    bool isDone() const { return _done; }
    bool succeeded() const { return _done && _error.empty(); }
    // Why it failed; empty while it runs and when it succeeded.
    const std::string& error() const { return _error; }
    const std::vector<uint8_t>& bytes() const { return _bytes; }

    // For whoever carries the request out; the first of them to be called counts.
    void Complete(std::vector<uint8_t> bytes);
    void Fail(const std::string& error);

    // Reads a file request now; the web module calls it at the platform step.
    void ReadFile();
    bool isFileRequest() const { return _isFile; }

    explicit WebRequest(std::string url);

private:
    std::string _url;
    std::vector<uint8_t> _bytes;
    std::string _error;
    bool _done = false;
    bool _isFile = false;
};

}  // namespace engine
