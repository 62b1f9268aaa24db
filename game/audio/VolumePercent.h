// Volumes are stored and shown as whole percents, 0 to 100; anything else
// (a damaged store, a slider authored with a wider range) is pulled back
// into that range with one error line before a source or a slider sees it.
#pragma once

#include <string>

namespace Quillon::Dunmere::VolumePercent {

inline constexpr int Min = 0;
inline constexpr int Max = 100;

// `percent` clamped to Min..Max; out of range, an error line names `what` and `where`.
int Clamp(int percent, const std::string& what, const std::string& where);

// A slider's value as the percent to store: the nearest whole number, halves to
// the even neighbour (37.5 gives 38, 36.5 gives 36).
int FromSliderValue(float value);

}  // namespace Quillon::Dunmere::VolumePercent
