// content/project.json: the scene build order, tags, layer names and the
// layer collision matrix, and the default screen size.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ProjectSettings {
    // The longest screen side the game accepts anywhere (project, command line,
    // scenario), in pixels: past every display made, and a frame buffer that fits in memory.
    static constexpr int kMaxScreenSide = 8192;

    std::vector<std::string> scenes;  // build order; index 0 is the title
    std::vector<std::string> tags;
    std::array<std::string, 32> layers;
    // collisionMasks[a] has bit b set when layer a collides with layer b.
    std::array<uint32_t, 32> collisionMasks;
    int screenWidth = 1080;
    int screenHeight = 1920;

    ProjectSettings();
    int BuildIndexOf(const std::string& scene) const;
    int LayerIndex(const std::string& name) const;  // -1 when unnamed
    bool HasTag(const std::string& tag) const;
    bool LayersCollide(int a, int b) const;
};

}  // namespace engine
