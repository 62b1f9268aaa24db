/*
 * Copies the window's placement between GameWindow and the preferences, in either direction only
 * while the window is open, so restoring must follow its opening and storing must come before its
 * closing.
 */
#include "app/modes/WindowPlacement.h"

#include "engine/platform/GameWindow.h"
#include "engine/storage/PlayerPrefs.h"

namespace Quillon::Dunmere::App {

namespace {
constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr const char* kFullScreen = "WindowFullScreen";
}  // namespace

bool RestoreWindowPlacement() {
    using engine::PlayerPrefs;
    // The width key stands for the whole set, since StoreWindowPlacement writes all five keys
    // together.
    if (!engine::GameWindow::IsOpen() || !PlayerPrefs::HasKey(kWidth)) return false;
    engine::GameWindow::Placement p;
    p.x = PlayerPrefs::GetInt(kX);
    p.y = PlayerPrefs::GetInt(kY);
    p.width = PlayerPrefs::GetInt(kWidth);
    p.height = PlayerPrefs::GetInt(kHeight);
    p.fullScreen = PlayerPrefs::GetInt(kFullScreen) != 0;
    engine::GameWindow::ApplyPlacement(p);
    return true;
}

void StoreWindowPlacement() {
    using engine::PlayerPrefs;
    if (!engine::GameWindow::IsOpen()) return;
    const engine::GameWindow::Placement p = engine::GameWindow::placement();
    // A placement without a real size is not stored, so the one from an earlier run stays in the
    // preferences.
    if (p.width <= 0 || p.height <= 0) return;
    PlayerPrefs::SetInt(kX, p.x);
    PlayerPrefs::SetInt(kY, p.y);
    PlayerPrefs::SetInt(kWidth, p.width);
    PlayerPrefs::SetInt(kHeight, p.height);
    PlayerPrefs::SetInt(kFullScreen, p.fullScreen ? 1 : 0);
}

}  // namespace Quillon::Dunmere::App
