// The window's place, size and full-screen state, stored in the preferences
// when the game closes and given back to the window on the next start.
#pragma once

namespace Quillon::Dunmere::App {

// False when nothing was stored yet; the window keeps its opening place.
bool RestoreWindowPlacement();
void StoreWindowPlacement();

}  // namespace Quillon::Dunmere::App
