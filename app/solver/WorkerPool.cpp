/*
 * Runs copies of this program as workers and talks to them in lines over two pipes each. The
 * constructor starts them, Send writes a request to one, and Receive polls the living ones and
 * cuts what they wrote into lines. A worker that fails on either path goes through GiveUp, which
 * closes its pipes, waits for it and sets its pid to -1, while its index stays taken.
 */
#include "app/solver/WorkerPool.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <utility>

extern char** environ;

namespace Quillon::Dunmere::App {

namespace {

// A worker told to stop has this long to finish the trial it is playing.
constexpr int kStuckAfterMs = 3000;

// This program's own file, so workers run the same build as the solver.
std::string SelfPath() {
    char buffer[4096];
    // readlink adds no ending zero, so one byte is held back for it. An empty result makes the
    // constructor start no workers.
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    buffer[n] = '\0';
    return buffer;
}

}  // namespace

WorkerPool::WorkerPool(int count, const std::vector<std::string>& arguments) {
    // A worker that dies must not take the solver with it when it is written to.
    std::signal(SIGPIPE, SIG_IGN);
    const std::string self = SelfPath();
    std::vector<std::string> args = arguments;
    args.insert(args.begin(), self);
    std::vector<char*> argv;
    // These pointers lead into the strings of `args`, which must stay unchanged until the last
    // spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (int i = 0; i < count && !self.empty(); ++i) {
        int in[2], out[2];
        // Close-on-exec keeps a worker from inheriting pipe ends meant for the others; a stray
        // copy of a write end would hold back the end of file that tells a worker to stop. The
        // dup2 actions below make copies without that flag for its standard input and output.
        if (pipe2(in, O_CLOEXEC) != 0) break;
        if (pipe2(out, O_CLOEXEC) != 0) {
            close(in[0]);
            close(in[1]);
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        pid_t pid = -1;
        int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The worker has its own copies of these ends. If the solver kept out[1] open, its read
        // would not see the end of file when the worker ends.
        close(in[0]);
        close(out[1]);
        if (failed) {
            std::fprintf(stderr, "dunmere --solve: a worker did not start: %s\n",
                         std::strerror(failed));
            close(in[1]);
            close(out[0]);
            break;
        }
        _workers.push_back(Worker{pid, in[1], out[0], {}});
    }
}

WorkerPool::~WorkerPool() {
    // Every worker is told at once, so they finish their trials side by side.
    for (Worker& w : _workers)
        if (w.toWorker >= 0) close(std::exchange(w.toWorker, -1));
    for (Worker& w : _workers) GiveUp(w);
}

int WorkerPool::alive() const {
    int n = 0;
    for (const Worker& w : _workers) n += w.pid > 0;
    return n;
}

void WorkerPool::GiveUp(Worker& w) {
    if (w.toWorker >= 0) close(w.toWorker);
    if (w.fromWorker >= 0) close(w.fromWorker);
    w.toWorker = w.fromWorker = -1;
    // With its input closed the worker ends after the trial it is playing; one
    // that has not ended by then is stuck, and is stopped.
    for (int waited = 0; w.pid > 0 && waitpid(w.pid, nullptr, WNOHANG) == 0; ++waited) {
        if (waited == kStuckAfterMs) {
            kill(w.pid, SIGKILL);
            waitpid(w.pid, nullptr, 0);
            break;
        }
        usleep(1000);
    }
    // Makes alive, Send and Receive pass over this worker, and a second GiveUp do nothing.
    w.pid = -1;
}

bool WorkerPool::Send(int worker, const std::string& line) {
    Worker& w = _workers[worker];
    if (w.pid <= 0) return false;
    std::string text = line + "\n";
    for (size_t done = 0; done < text.size();) {
        // A pipe may take just part of the text, so the loop goes on from `done`. With SIGPIPE
        // ignored, a dead reader shows up here as an error.
        ssize_t n = write(w.toWorker, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::fprintf(stderr,
                         "dunmere --solve: worker %d stopped listening; going on without it\n",
                         worker);
            GiveUp(w);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::vector<std::pair<int, std::string>> WorkerPool::Receive(int timeoutMs) {
    std::vector<pollfd> fds;
    std::vector<int> owners;
    for (int i = 0; i < size(); ++i)
        if (_workers[i].pid > 0) {
            fds.push_back({_workers[i].fromWorker, POLLIN, 0});
            owners.push_back(i);
        }
    std::vector<std::pair<int, std::string>> lines;
    if (fds.empty() || poll(fds.data(), fds.size(), timeoutMs) <= 0) return lines;
    for (size_t k = 0; k < fds.size(); ++k) {
        if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        Worker& w = _workers[owners[k]];
        char buffer[65536];
        ssize_t n = read(w.fromWorker, buffer, sizeof buffer);
        // Zero bytes mean the worker closed its output, which is how its end is noticed; an
        // interrupted read is left for the next call.
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            std::fprintf(stderr, "dunmere --solve: worker %d ended; going on without it\n",
                         owners[k]);
            GiveUp(w);
            continue;
        }
        w.pending.append(buffer, static_cast<size_t>(n));
        // A read may stop in the middle of a line. After "ab\ncd" the line "ab" is handed on, and
        // "cd" waits in `pending` for its newline.
        for (size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
            lines.emplace_back(owners[k], w.pending.substr(0, end));
            w.pending.erase(0, end + 1);
        }
    }
    return lines;
}

}  // namespace Quillon::Dunmere::App
