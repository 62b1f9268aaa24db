// Copies of this program started as workers, each talking one line at a time
// over its standard input and output. Each trial's game keeps its state in its
// own runtime, so threads would serve too (TrialThreads); processes are kept
// because they are as fast and a crashing trial ends only its worker.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace Quillon::Dunmere::App {

class WorkerPool {
public:
    // Starts up to `count` workers, each this program with `arguments`.
    WorkerPool(int count, const std::vector<std::string>& arguments);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int size() const { return static_cast<int>(_workers.size()); }
    int alive() const;
    bool IsAlive(int worker) const { return _workers[worker].pid > 0; }
    // False (and the worker is given up) when it cannot be written to.
    bool Send(int worker, const std::string& line);
    // Whole lines that arrived within `timeoutMs`, with the worker each came from.
    std::vector<std::pair<int, std::string>> Receive(int timeoutMs);

private:
    struct Worker {
        pid_t pid = -1;
        int toWorker = -1;
        int fromWorker = -1;
        std::string pending;  // a line still arriving
    };
    void GiveUp(Worker& w);

    std::vector<Worker> _workers;
};

}  // namespace Quillon::Dunmere::App
