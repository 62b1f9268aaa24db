/*
 * Sets the defaults that hold before any project data is applied, and answers lookups by linear
 * search over small lists.
 */
#include "engine/data/ProjectSettings.h"

#include <algorithm>

namespace engine {

ProjectSettings::ProjectSettings() {
    layers[0] = "Default";
    collisionMasks.fill(0xFFFFFFFFu);
    tags = {"Untagged"};
}

int ProjectSettings::BuildIndexOf(const std::string& scene) const {
    auto it = std::find(scenes.begin(), scenes.end(), scene);
    return it == scenes.end() ? -1 : static_cast<int>(it - scenes.begin());
}

int ProjectSettings::LayerIndex(const std::string& name) const {
    // Unnamed layers hold empty strings, so without the empty check a search for "" would return
    // the first unnamed slot.
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && layers[i] == name) return i;
    return -1;
}

bool ProjectSettings::HasTag(const std::string& tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool ProjectSettings::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    // With a mask of binary 101, b = 2 shifts to 1 and collides, while b = 1 shifts to binary 10
    // and does not.
    return (collisionMasks[a] >> b) & 1u;
}

}  // namespace engine
