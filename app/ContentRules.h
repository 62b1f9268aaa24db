// The game's own rules for its content, which loading alone does not see:
// what --check-content adds to the engine's checks, each a content error
// naming the file and the JSON pointer to change.
#pragma once

#include <vector>

#include "engine/core/ContentError.h"

namespace engine {
class ContentCache;
}

namespace Quillon::Dunmere::App {

// Fewer than this many orbs in a catalogue level's stage is a content error:
// its ranks and its solver's runs assume at least three.
constexpr int kFewestOrbsInALevel = 3;

// A panel that a UIPanelSwitch in a scene's settings menu opens must be in
// that menu's _subMenuList: the back key would otherwise close the settings
// beneath it as well.
void CheckPanelSwitches(engine::ContentCache& cache, std::vector<engine::ContentError>& errors);
// Every level of the catalogue places kFewestOrbsInALevel orbs or more.
void CheckLevelOrbs(engine::ContentCache& cache, std::vector<engine::ContentError>& errors);

}  // namespace Quillon::Dunmere::App
