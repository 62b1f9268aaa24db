// The names the tutorial's code shares with its animator controllers, scenes
// and usage events. They live in data as well, so each is spelled once here.
#pragma once

namespace Quillon::Dunmere::TutorialNames {

// Advances the step machine, the title display, the tiles and the panels.
inline constexpr const char* NextTrigger = "Next";
// Moves the earlier controller's tiles to their next phase.
inline constexpr const char* NextPhaseTrigger = "NextPhase";
// Ends a touch example's gesture loop.
inline constexpr const char* EndTrigger = "End";
inline constexpr const char* MainMenuScene = "MainMenu";

// Tutorial ids of the usage events.
inline constexpr const char* StartId = "TutorialStart";
inline constexpr const char* CompleteId = "TutorialComplete";
inline constexpr const char* SkipId = "TutorialSkip";

}  // namespace Quillon::Dunmere::TutorialNames
