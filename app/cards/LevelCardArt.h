// Turns a rendered view of a level into its two main-menu card pictures: the
// card with rounded corners, and the locked card, darker and greyer with a
// lock mark in the middle.
#pragma once

#include "engine/render/Sprite.h"

namespace Quillon::Dunmere::App {

class LevelCardArt {
public:
    // Corner radius as a share of the card's width.
    static constexpr float CornerRadius = 0.07f;

    static engine::PixelImage Card(const engine::PixelImage& view);
    static engine::PixelImage LockedCard(const engine::PixelImage& view);
};

}  // namespace Quillon::Dunmere::App
