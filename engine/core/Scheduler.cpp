/*
 * Keeps one list of pending entries, each either a delayed call or the wake-up of a waiting
 * coroutine, told apart by a nonzero sequenceId. RunDue is the frame's entry point: it sets the
 * clocks, takes out what is due and runs it. A resumed coroutine that waits again comes back
 * through ScheduleResume with a new entry. The coroutine frames belong to the records in
 * _sequences and are destroyed by Finish or Clear.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Frame times are sums of float deltas; without a little slack a 2 s wait
// at 60 fps would resume a frame late.
constexpr double kDueSlack = 1e-6;
}  // namespace

namespace detail {
void ScheduleResume(Sequence::Handle handle, WaitClock clock, float seconds) {
    Runtime* rt = Runtime::Current();
    if (!rt) return;
    rt->scheduler().ScheduleResume(handle.promise().id, clock, seconds);
}
}  // namespace detail

Scheduler::~Scheduler() {
    Clear();
}

Scheduler::Entry Scheduler::MakeEntry(detail::WaitClock clock, float delay) {
    Entry e;
    e.order = _nextOrder++;
    e.clock = clock;
    // Frame waits get the scaled base too, but IsDue does not look at their due time.
    double base = clock == detail::WaitClock::Unscaled ? _unscaledTime : _scaledTime;
    e.due = base + std::max(0.0f, delay);
    // Even a zero or negative delay waits a frame: an entry made in frame 10 has frameDue 11.
    e.frameDue = _frame + 1;
    return e;
}

void Scheduler::Schedule(const Object* owner, detail::WaitClock clock, float delay, std::string tag,
                         std::function<void()> fn) {
    Entry e = MakeEntry(clock, delay);
    // The life token is shared, so it can still be asked after the owner is deleted; ownerPtr is
    // just compared, not followed.
    e.owner = owner ? owner->lifeToken() : nullptr;
    e.ownerPtr = owner;
    e.tag = std::move(tag);
    e.fn = std::move(fn);
    _entries.push_back(std::move(e));
}

void Scheduler::Cancel(const Object* owner, const std::string* tag) {
    std::erase_if(_entries, [&](const Entry& e) {
        // Wake-ups have no ownerPtr, so without the sequenceId test a null owner would match them
        // and leave their coroutines waiting forever.
        return e.sequenceId == 0 && e.ownerPtr == owner && (!tag || e.tag == *tag);
    });
}

bool Scheduler::Has(const Object* owner, const std::string& tag) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return e.sequenceId == 0 && e.ownerPtr == owner && e.tag == tag && e.owner &&
               e.owner->alive;
    });
}

int Scheduler::StartSequence(Component* owner, Sequence sequence) {
    // Takes the frame away from the Sequence object, whose destructor would otherwise destroy it
    // on return.
    Sequence::Handle h = sequence.Release();
    if (!h) return 0;
    int id = _nextSequenceId++;
    h.promise().id = id;
    _sequences[id] = SequenceRecord{owner, owner->lifeToken(), h, false, false};
    // Runs the body up to its first wait. If it ends there, or the owner is inactive, the returned
    // id is already finished and stopping it does nothing.
    Resume(id);
    return id;
}

void Scheduler::StopSequence(int id) {
    auto it = _sequences.find(id);
    if (it == _sequences.end()) return;
    it->second.cancelled = true;
    // A coroutine that stops itself is still executing, and destroying its frame now would be
    // undefined; Resume finishes it once control comes back.
    if (!it->second.running) Finish(id);
}

void Scheduler::StopSequencesOf(const Component* owner) {
    // Ids are collected first because StopSequence can erase from the map being walked.
    std::vector<int> ids;
    for (auto& [id, r] : _sequences)
        if (r.owner == owner) ids.push_back(id);
    for (int id : ids) StopSequence(id);
}

void Scheduler::ScheduleResume(int sequenceId, detail::WaitClock clock, float seconds) {
    Entry e = MakeEntry(clock, seconds);
    e.sequenceId = sequenceId;
    _entries.push_back(std::move(e));
}

bool Scheduler::IsDue(const Entry& e, double scaledTime, double unscaledTime, int64_t frame) const {
    if (frame < e.frameDue) return false;
    switch (e.clock) {
        case detail::WaitClock::Scaled:
            return scaledTime + kDueSlack >= e.due;
        case detail::WaitClock::Unscaled:
            return unscaledTime + kDueSlack >= e.due;
        case detail::WaitClock::Frame:
            return true;
    }
    return false;
}

void Scheduler::RunDue(double scaledTime, double unscaledTime, int64_t frame) {
    SetClocks(scaledTime, unscaledTime, frame);
    // One pass that keeps both halves in schedule order; the due list's
    // storage is kept from frame to frame.
    std::vector<Entry> due = std::move(_dueScratch);
    due.clear();
    size_t kept = 0;
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (IsDue(_entries[i], scaledTime, unscaledTime, frame)) {
            // Due entries leave _entries before any of them runs, so callbacks can schedule new
            // work without disturbing the loop below.
            due.push_back(std::move(_entries[i]));
        } else {
            if (kept != i) _entries[kept] = std::move(_entries[i]);
            ++kept;
        }
    }
    _entries.resize(kept);
    for (Entry& e : due) {
        if (e.sequenceId != 0) {
            // A sequence that an earlier entry of this pass finished is no longer in the map, and
            // Resume then returns at once.
            Resume(e.sequenceId);
        } else if (!e.owner || e.owner->alive) {
            e.fn();
        }
    }
    due.clear();
    _dueScratch = std::move(due);
}

bool Scheduler::OwnerCanRun(const SequenceRecord& r) const {
    // Life is tested first, since the owner pointer may be followed only while its token says
    // alive.
    return r.life && r.life->alive && r.owner->gameObject().activeInHierarchy();
}

void Scheduler::Resume(int id) {
    auto it = _sequences.find(id);
    if (it == _sequences.end()) return;
    // An owner that is inactive when the wait ends finishes the sequence for good; it is not
    // paused.
    if (it->second.cancelled || !OwnerCanRun(it->second)) {
        Finish(id);
        return;
    }
    it->second.running = true;
    Sequence::Handle h = it->second.handle;
    h.resume();
    it = _sequences.find(id);
    it->second.running = false;
    if (h.done() || it->second.cancelled) Finish(id);
}

void Scheduler::Finish(int id) {
    auto it = _sequences.find(id);
    if (it == _sequences.end()) return;
    Sequence::Handle h = it->second.handle;
    _sequences.erase(it);
    // Record and wake-ups go before the frame is destroyed, so destructors of the coroutine's
    // locals that call the scheduler no longer find this id.
    std::erase_if(_entries, [id](const Entry& e) { return e.sequenceId == id; });
    h.destroy();
}

void Scheduler::Clear() {
    _entries.clear();
    // Moved out first, so code run by the destroyed frames sees an empty map and not one being
    // walked.
    auto sequences = std::move(_sequences);
    _sequences.clear();
    for (auto& [id, r] : sequences) r.handle.destroy();
}

}  // namespace engine
