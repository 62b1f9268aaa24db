// Finds where a path given inside a folder really leads once every link on the
// way is followed, so a link inside the game's content cannot hand the game a
// file from anywhere else on the machine.
#pragma once

#include <string>

namespace engine {

// The resolved path of `relative` under `folder` (which need not exist yet past the
// folder); empty, with `why` saying so, when it leads outside `folder` or cannot be
// resolved (a loop of links, say). Never throws.
std::string ResolveInside(const std::string& folder, const std::string& relative, std::string& why);

}  // namespace engine
