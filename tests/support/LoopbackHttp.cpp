/*
 * Opens a listening socket in the constructor and hands it to one thread, which polls, accepts and
 * answers one connection at a time. The destructor raises _stop, joins that thread and closes the
 * socket last, so the thread does not touch a closed descriptor. The answers are set before the
 * thread starts and read after that without change, so they need no lock; _stop and the request
 * count are atomic.
 */
#include "support/LoopbackHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {
namespace {

// A poll gives up after this long so that its loop can look at _stop again.
constexpr int kPollMilliseconds = 50;
constexpr size_t kMaximumRequestBytes = 16 * 1024;

const char* Reason(int status) {
    return status == 200 ? "OK" : status == 404 ? "Not Found" : "Error";
}

}  // namespace

LoopbackHttp::LoopbackHttp(std::map<std::string, Answer> answers) : _answers(std::move(answers)) {
    _socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one, for Url.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (_socket < 0 || bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(_socket, 8) != 0 ||
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (_socket >= 0) close(_socket);
        _socket = -1;
        return;
    }
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Serve(); });
}

LoopbackHttp::~LoopbackHttp() {
    _stop = true;
    if (_thread.joinable()) _thread.join();
    if (_socket >= 0) close(_socket);
}

std::string LoopbackHttp::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void LoopbackHttp::Serve() {
    while (!_stop) {
        pollfd waiting{_socket, POLLIN, 0};
        if (poll(&waiting, 1, kPollMilliseconds) <= 0) continue;
        const int connection = accept4(_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        Reply(connection);
        close(connection);
    }
}

void LoopbackHttp::Reply(int connection) {
    std::string request;
    char chunk[1024];
    // Up to the end of the headers; a client that stops sending is given up on.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaximumRequestBytes &&
           !_stop) {
        pollfd waiting{connection, POLLIN, 0};
        if (poll(&waiting, 1, kPollMilliseconds) <= 0) continue;
        const ssize_t got = read(connection, chunk, sizeof(chunk));
        if (got <= 0) return;
        request.append(chunk, static_cast<size_t>(got));
    }
    ++_requests;
    // "GET /a HTTP/1.1" has its first space at 3, so the path starts at 4 and "/a" runs to the
    // next space.
    const size_t from = request.find(' ') + 1;
    const std::string path = request.substr(from, request.find(' ', from) - from);
    auto found = _answers.find(path);
    const Answer answer = found != _answers.end() ? found->second : Answer{404, ""};
    const std::string reply =
        "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) +
        "\r\nContent-Type: text/plain\r\n" +
        (answer.saysLength ? "Content-Length: " + std::to_string(answer.body.size()) + "\r\n"
                           : std::string()) +
        "Connection: close\r\n\r\n" + answer.body;
    for (size_t sent = 0; sent < reply.size();) {
        // One send may take part of the reply, hence the loop; MSG_NOSIGNAL turns a closed peer
        // into an error instead of SIGPIPE.
        const ssize_t put =
            send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (put <= 0) return;
        sent += static_cast<size_t>(put);
    }
}

}  // namespace testing_support
