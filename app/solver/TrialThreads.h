// Trials played on threads of this process, each thread with its own game session,
// talking the same lines as the worker processes do: every runtime keeps its state
// to itself, so runs side by side on threads play as they do alone.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/AppOptions.h"

namespace Quillon::Dunmere::App {

class TrialThreads {
public:
    // Starts `count` threads, each playing trials of `options`' scene.
    TrialThreads(int count, const AppOptions& options);
    ~TrialThreads();
    TrialThreads(const TrialThreads&) = delete;
    TrialThreads& operator=(const TrialThreads&) = delete;

    int size() const { return static_cast<int>(_threads.size()); }
    int alive() const { return size(); }
    // A trial request line for thread `worker`; answered in Receive.
    bool Send(int worker, const std::string& line);
    // Outcome lines that arrived within `timeoutMs`, with the thread each came from.
    std::vector<std::pair<int, std::string>> Receive(int timeoutMs);

private:
    void Play(int worker, AppOptions options);

    std::mutex _mutex;
    std::condition_variable _asked;
    std::condition_variable _answered;
    std::vector<std::deque<std::string>> _requests;
    std::vector<std::pair<int, std::string>> _answers;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace Quillon::Dunmere::App
