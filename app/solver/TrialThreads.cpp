/*
 * Plays trials on threads instead of processes. Send puts a request line in the queue of one
 * thread, Play takes it out, runs the trial with the lock released and adds the answer to a shared
 * list, and Receive empties that list. One mutex guards the queues, the answers and the stop flag.
 */
#include "app/solver/TrialThreads.h"

#include <chrono>
#include <cstdio>

#include "app/solver/TrialRunner.h"

namespace Quillon::Dunmere::App {

TrialThreads::TrialThreads(int count, const AppOptions& options) : _requests(count) {
    for (int w = 0; w < count; ++w) _threads.emplace_back([this, w, options] { Play(w, options); });
}

TrialThreads::~TrialThreads() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _asked.notify_all();
    for (std::thread& t : _threads) t.join();
}

bool TrialThreads::Send(int worker, const std::string& line) {
    {
        std::lock_guard lock(_mutex);
        _requests[worker].push_back(line);
    }
    // The threads share one condition but have a queue each, so waking just one could reach a
    // thread with nothing to do.
    _asked.notify_all();
    return true;
}

std::vector<std::pair<int, std::string>> TrialThreads::Receive(int timeoutMs) {
    std::unique_lock lock(_mutex);
    _answered.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                       [this] { return !_answers.empty(); });
    return std::exchange(_answers, {});
}

void TrialThreads::Play(int worker, AppOptions options) {
    TrialRunner runner(std::move(options));
    for (;;) {
        std::string line;
        {
            std::unique_lock lock(_mutex);
            _asked.wait(lock, [&] { return _stopping || !_requests[worker].empty(); });
            // Stopping comes before queued work, so the destructor waits for the trials being
            // played and drops the rest.
            if (_stopping) return;
            line = std::move(_requests[worker].front());
            _requests[worker].pop_front();
        }
        int id = 0, frames = 0;
        PressScript script;
        if (!ReadTrialRequest(line, id, script, frames)) {
            std::fprintf(stderr, "dunmere --solve: unreadable request: %s\n", line.c_str());
            continue;
        }
        std::string answer = TrialOutcomeLine(id, runner.Play(script, frames));
        {
            std::lock_guard lock(_mutex);
            _answers.emplace_back(worker, std::move(answer));
        }
        _answered.notify_one();
    }
}

}  // namespace Quillon::Dunmere::App
