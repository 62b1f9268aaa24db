// Installs the presentation modules in their frame order (input and UI
// events, web views, particles, audio, rendering), so that systems reached first by
// game code in any order still run in the right place of the frame.
#pragma once

namespace engine {

class Runtime;

void InstallPresentation(Runtime& runtime);

}  // namespace engine
