// Delayed calls and timed sequences. Entries run in the order they were
// scheduled among those due in the same frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {

class Component;

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A call tied to `owner`; dropped when the owner is gone. `tag` names it for
    // cancelling (delayed calls use their operation name).
    void Schedule(const Object* owner, detail::WaitClock clock, float delay, std::string tag,
                  std::function<void()> fn);
    void Cancel(const Object* owner, const std::string* tag = nullptr);
    bool Has(const Object* owner, const std::string& tag) const;

    int StartSequence(Component* owner, Sequence sequence);
    void StopSequence(int id);
    void StopSequencesOf(const Component* owner);
    int activeSequenceCount() const { return static_cast<int>(_sequences.size()); }
    // Called from a sequence's awaitable.
    void ScheduleResume(int sequenceId, detail::WaitClock clock, float seconds);

    // Runs what fell due by these clocks; work scheduled meanwhile waits for a later frame.
    void RunDue(double scaledTime, double unscaledTime, int64_t frame);
    void Clear();

    void SetClocks(double scaledTime, double unscaledTime, int64_t frame) {
        _scaledTime = scaledTime;
        _unscaledTime = unscaledTime;
        _frame = frame;
    }

private:
    struct Entry {
        uint64_t order = 0;
        detail::WaitClock clock = detail::WaitClock::Scaled;
        double due = 0;
        int64_t frameDue = 0;
        std::shared_ptr<detail::LifeToken> owner;
        const Object* ownerPtr = nullptr;
        std::string tag;
        int sequenceId = 0;
        std::function<void()> fn;
    };
    struct SequenceRecord {
        Component* owner = nullptr;
        std::shared_ptr<detail::LifeToken> life;
        Sequence::Handle handle;
        bool running = false;
        bool cancelled = false;
    };

    Entry MakeEntry(detail::WaitClock clock, float delay);
    bool IsDue(const Entry& e, double scaledTime, double unscaledTime, int64_t frame) const;
    void Resume(int id);
    void Finish(int id);
    bool OwnerCanRun(const SequenceRecord& r) const;

    std::vector<Entry> _entries;
    std::vector<Entry> _dueScratch;
    std::map<int, SequenceRecord> _sequences;
    uint64_t _nextOrder = 1;
    int _nextSequenceId = 1;
    double _scaledTime = 0, _unscaledTime = 0;
    int64_t _frame = 0;
};

}  // namespace engine
