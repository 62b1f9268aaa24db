/*
 * Times frames in whole nanoseconds and reports them in milliseconds. BeginFrame clears the
 * current slots, and EndFrame fills the whole-frame slot and feeds three views: the last frame,
 * totals and peaks since Reset, and a sliding window behind average and framesPerSecond. The
 * window is a ring with running sums, so reading it needs no walk over its frames.
 */
#include "engine/core/FrameProfile.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

const char* FrameStageName(FrameStage stage) {
    switch (stage) {
        case FrameStage::Physics:
            return "physics";
        case FrameStage::Input:
            return "input";
        case FrameStage::Scripts:
            return "scripts";
        case FrameStage::Animation:
            return "animation";
        case FrameStage::UI:
            return "ui";
        case FrameStage::Drawing:
            return "drawing";
    }
    return "?";
}

int64_t FrameProfile::SteadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void FrameProfile::SetEnabled(bool enabled) {
    _enabled = enabled;
    // Allocated on first enabling, so a profile that is never switched on does not pay for it;
    // PushToWindow relies on the full size being there.
    if (enabled && _window.empty()) _window.resize(kWindowCapacity);
    // Switching off in mid-frame abandons that frame: EndFrame returns at once and no partial time
    // enters the sums.
    if (!enabled) _inFrame = false;
}

void FrameProfile::Reset() {
    _inFrame = false;
    _last = {};
    _frames = 0;
    _sum = {};
    _max = {};
    _stageFrames = {};
    _windowStart = _windowCount = 0;
    _windowSum = {};
    _windowDelta = 0;
}

void FrameProfile::BeginFrame(float unscaledDelta) {
    if (!_enabled) return;
    _inFrame = true;
    _current = {};
    _ranMask = 0;
    // Integers keep the window sum exact as frames are added and taken away again. 0.25 s becomes
    // 250000000, and a negative delta counts as 0.
    _delta = std::max<int64_t>(0, std::llround(static_cast<double>(unscaledDelta) * 1e9));
    _frameStart = _lapStart = _now();
}

void FrameProfile::EndFrame() {
    if (!_inFrame) return;
    _inFrame = false;
    _current[kFrameSlot] = _now() - _frameStart;
    ++_frames;
    for (int i = 0; i < kSlots; ++i) {
        _sum[i] += _current[i];
        _max[i] = std::max(_max[i], _current[i]);
    }
    // The mask tells a stage that did not run from one that ran but measured 0.
    for (int i = 0; i < kFrameStageCount; ++i)
        if (_ranMask & (1u << i)) ++_stageFrames[i];
    _last = ToTimes(_current, 1.0);
    PushToWindow(_current, _delta);
}

void FrameProfile::PushToWindow(const Slots& times, int64_t delta) {
    auto dropOldest = [this] {
        const WindowEntry& old = _window[_windowStart];
        for (int i = 0; i < kSlots; ++i) _windowSum[i] -= old.times[i];
        _windowDelta -= old.delta;
        _windowStart = (_windowStart + 1) % kWindowCapacity;
        --_windowCount;
    };
    // In a full ring the write below lands on the oldest entry, whose times must leave the sums
    // first.
    if (_windowCount == kWindowCapacity) dropOldest();
    // With a capacity of 4, say, start 3 and count 2 give index 1.
    WindowEntry& entry = _window[(_windowStart + _windowCount) % kWindowCapacity];
    entry.times = times;
    entry.delta = delta;
    ++_windowCount;
    for (int i = 0; i < kSlots; ++i) _windowSum[i] += times[i];
    // Entries of 0.5, 0.4 and 0.6 s total 1.5: without the first they still cover 1.0, so it goes;
    // without the next only 0.6 would be left, so it stays. The newest entry is kept however long
    // it was.
    _windowDelta += delta;
    // The oldest frames go while the rest still cover the second.
    while (_windowCount > 1 && _windowDelta - _window[_windowStart].delta >= kWindowNanoseconds)
        dropOldest();
}

FrameProfile::Times FrameProfile::ToTimes(const Slots& ns, double divisor) {
    Times t;
    // 48000000 ns summed over 3 frames gives 16 ms.
    const double scale = 1e-6 / divisor;
    for (int i = 0; i < kFrameStageCount; ++i) t.stageMs[i] = static_cast<double>(ns[i]) * scale;
    t.frameMs = static_cast<double>(ns[kFrameSlot]) * scale;
    return t;
}

FrameProfile::Times FrameProfile::average() const {
    if (_windowCount == 0) return {};
    return ToTimes(_windowSum, static_cast<double>(_windowCount));
}

double FrameProfile::framesPerSecond() const {
    if (_windowDelta <= 0) return 0;
    // The rate comes from the deltas given to BeginFrame, not from the measured work: 30 frames
    // over 500000000 ns give 60.
    return static_cast<double>(_windowCount) * 1e9 / static_cast<double>(_windowDelta);
}

FrameProfile::Times FrameProfile::mean() const {
    if (_frames == 0) return {};
    return ToTimes(_sum, static_cast<double>(_frames));
}

FrameProfile::Times FrameProfile::max() const {
    // Each slot keeps its own peak, so the stage values may come from different frames and add up
    // to more than frameMs.
    return ToTimes(_max, 1.0);
}

}  // namespace engine
