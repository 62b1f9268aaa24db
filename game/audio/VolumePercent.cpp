/*
 * Pulls percents into range and rounds slider values to whole numbers; FromSliderValue does not
 * clamp, so 120.4 comes out as 120 and needs Clamp after it.
 */
#include "game/audio/VolumePercent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Quillon::Dunmere::VolumePercent {

int Clamp(int percent, const std::string& what, const std::string& where) {
    if (percent >= Min && percent <= Max) return percent;
    const int clamped = std::clamp(percent, Min, Max);
    engine::Debug::LogError(engine::Format("{}: {} {} is not a volume of {} to {}; {} is used",
                                           where, what, percent, Min, Max, clamped));
    return clamped;
}

int FromSliderValue(float value) {
    // Spelled out rather than left to the floating-point rounding mode.
    const double lower = std::floor(static_cast<double>(value));
    // Floor keeps the fraction between 0 and 1 for negative values too: -0.3 gives a lower of -1,
    // a fraction of 0.7 and so 0.
    const double fraction = static_cast<double>(value) - lower;
    double rounded = fraction < 0.5 ? lower : lower + 1;
    if (fraction == 0.5) rounded = std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
    return static_cast<int>(rounded);
}

}  // namespace Quillon::Dunmere::VolumePercent
