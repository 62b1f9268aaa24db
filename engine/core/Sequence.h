// Timed sequences: C++20 coroutines owned by a component. A sequence runs up
// to its first wait inside StartSequence and resumes from the scheduler.
//   engine::Sequence Blink() { co_await engine::WaitForSeconds(0.5f); ... }
#pragma once

// Emscripten's libc++ 13 has coroutines only under their experimental name;
// clang 14 looks for them there too.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
#include <exception>
#include <utility>

namespace engine {

class Sequence {
public:
    struct promise_type {
        int id = 0;  // scheduler record, set when the sequence is started
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : _handle(h) {}
    Sequence(Sequence&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    ~Sequence() {
        if (_handle) _handle.destroy();
    }
    Handle Release() { return std::exchange(_handle, {}); }

private:
    Handle _handle;
};

namespace detail {
enum class WaitClock { Scaled, Unscaled, Frame };
void ScheduleResume(Sequence::Handle handle, WaitClock clock, float seconds);
}  // namespace detail

// Resumes after `seconds` of scaled time; stands still while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        detail::ScheduleResume(h, detail::WaitClock::Scaled, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes after `seconds` of unscaled time.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        detail::ScheduleResume(h, detail::WaitClock::Unscaled, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame's scheduler phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        detail::ScheduleResume(h, detail::WaitClock::Frame, 0);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
