// Every stored preference key of the game, in one place.
#pragma once

namespace Quillon::Dunmere::PrefsKeys {

// Joined to the scene name with no separator, so scene L01S02 is stored under "L01S02IsLocked";
// changing the suffix would leave saved states behind.
inline constexpr const char* IsLockedSuffix = "IsLocked";
// Joined the same way; the value is the LevelRank number, 1 for S to 5 for D.
inline constexpr const char* RankSuffix = "Rank";
inline constexpr const char* LastPlayedLevel = "LastPlayedLevel";
inline constexpr const char* GameEnded = "GameEnded";
inline constexpr const char* SystemLanguage = "SystemLanguage";
inline constexpr const char* MusicVolume = "MusicVolume";
inline constexpr const char* SoundVolume = "SoundVolume";
inline constexpr const char* JumpArc = "JumpArc";
inline constexpr const char* Ghost = "Ghost";
inline constexpr const char* DeviceModelType = "DeviceModelType";
inline constexpr const char* TapticSupported = "TapticSupported";

}  // namespace Quillon::Dunmere::PrefsKeys
