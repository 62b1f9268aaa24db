// A tiny HTTP/1.1 server on 127.0.0.1 for tests of real fetches: it answers
// each path it was given with that status and body, anything else with 404,
// one request a connection. It serves on its own thread until destroyed;
// every wait in it is bounded.
#pragma once

#include <atomic>
#include <map>
#include <string>
#include <thread>

namespace testing_support {

class LoopbackHttp {
public:
    struct Answer {
        int status = 200;
        std::string body;
        // Without a length the body ends where the connection closes.
        bool saysLength = true;
    };

    explicit LoopbackHttp(std::map<std::string, Answer> answers);
    ~LoopbackHttp();
    LoopbackHttp(const LoopbackHttp&) = delete;
    LoopbackHttp& operator=(const LoopbackHttp&) = delete;

    // False when no socket could be opened; the address of `path` on this server.
    bool listening() const { return _socket >= 0; }
    std::string Url(const std::string& path) const;
    int requests() const { return _requests; }

private:
    void Serve();
    void Reply(int connection);

    std::map<std::string, Answer> _answers;
    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _requests{0};
    std::thread _thread;
};

}  // namespace testing_support
