// Makes the main menu's card pictures from the levels themselves: each level
// of the catalogue is played headless up to the moment its player appears,
// its world is drawn without the interface at card size, and both pictures
// are written where the menu's resource paths find them.
#pragma once

#include <string>

#include "app/AppOptions.h"

namespace Quillon::Dunmere::App {

// The card size in pixels: the levels' own 9:16 view at the menu's card size.
inline constexpr int LevelCardWidth = 378;
inline constexpr int LevelCardHeight = 672;

// Writes Image/UI_LevelCard/ under `options.levelCardsFolder`; the exit code.
int RenderLevelCards(const AppOptions& options);

}  // namespace Quillon::Dunmere::App
