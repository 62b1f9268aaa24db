// Where a frame's time goes: the runtime laps a steady clock at the borders of
// its stages, and this keeps the last frame, a rolling average over about a
// second of frames, the run's means and maxima. It only reports; nothing that
// decides a run reads it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The frame's stages as the overlay and the report name them. Scripts take
// Start, FixedUpdate, Update, delayed calls, sequences and LateUpdate;
// physics the Box2D steps with their contact callbacks; animation the modules'
// Animate (particles, audio, animators); UI the canvases' drawing; drawing
// the rest of the render step.
enum class FrameStage { Physics, Input, Scripts, Animation, UI, Drawing };
inline constexpr int kFrameStageCount = 6;
const char* FrameStageName(FrameStage stage);

class FrameProfile {
public:
    // Nanoseconds on some steady clock; tests hand in a clock of their own.
    using NowFn = int64_t (*)();
    static int64_t SteadyNow();

    // Milliseconds of each stage and of the whole frame.
    struct Times {
        std::array<double, kFrameStageCount> stageMs{};
        double frameMs = 0;
        double operator[](FrameStage s) const { return stageMs[static_cast<int>(s)]; }
    };

    // Off, every call of the frame loop is a test and a return. Turning it on
    // sizes the rolling window once, so a frame allocates nothing.
    void SetEnabled(bool enabled);
    bool enabled() const { return _enabled; }
    void SetClock(NowFn now) { _now = now; }
    // Forgets every frame measured so far.
    void Reset();

    // The frame loop's calls: the time since the last lap (or the frame's start)
    // goes to `stage`; a skip gives it to the frame alone (a scene load, the
    // end-of-frame releases). Laps outside a frame are ignored.
    void BeginFrame(float unscaledDelta);
    void Lap(FrameStage stage) {
        if (!_inFrame) return;
        const int64_t now = _now();
        _current[static_cast<int>(stage)] += now - _lapStart;
        _ranMask |= 1u << static_cast<int>(stage);
        _lapStart = now;
    }
    void Skip() {
        if (_inFrame) _lapStart = _now();
    }
    void EndFrame();

    const Times& last() const { return _last; }
    // Over the latest frames that cover up to a second of frame deltas.
    Times average() const;
    // Frames a second, from the deltas of the frames the average covers.
    double framesPerSecond() const;
    // Over every frame measured: a stage's mean counts the frames it did not run
    // in as zero, so the means add up to no more than the frame's.
    Times mean() const;
    Times max() const;
    long frames() const { return _frames; }
    // Frames in which the stage ran at least once.
    long StageFrames(FrameStage stage) const { return _stageFrames[static_cast<int>(stage)]; }

private:
    static constexpr int kSlots = kFrameStageCount + 1;  // the stages, then the frame
    static constexpr int kFrameSlot = kFrameStageCount;
    using Slots = std::array<int64_t, kSlots>;
    // Enough for a second at 1000 frames a second; faster frames get a shorter window.
    static constexpr size_t kWindowCapacity = 1024;
    static constexpr int64_t kWindowNanoseconds = 1'000'000'000;

    struct WindowEntry {
        Slots times{};
        int64_t delta = 0;
    };
    static Times ToTimes(const Slots& ns, double divisor);
    void PushToWindow(const Slots& times, int64_t delta);

    NowFn _now = &SteadyNow;
    bool _enabled = false;
    bool _inFrame = false;
    int64_t _frameStart = 0;
    int64_t _lapStart = 0;
    int64_t _delta = 0;
    uint32_t _ranMask = 0;
    Slots _current{};

    Times _last;
    long _frames = 0;
    Slots _sum{};
    Slots _max{};
    std::array<long, kFrameStageCount> _stageFrames{};

    std::vector<WindowEntry> _window;  // a ring of kWindowCapacity once enabled
    size_t _windowStart = 0;
    size_t _windowCount = 0;
    Slots _windowSum{};
    int64_t _windowDelta = 0;
};

}  // namespace engine
