// The scenes the game loads by name from more than one place.
#pragma once

namespace Quillon::Dunmere::SceneNames {

inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* Tutorial = "Tutorial";

}  // namespace Quillon::Dunmere::SceneNames
