// Draws a sprite at its object's transform in the world, tinted, flipped and
// ordered against other world renderers by sorting order.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    Sprite* sprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* sprite) { _sprite = sprite; }
    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    bool flipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool flipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // Above zero, the sprite is laid along its x axis in copies about this many
    // world units wide, as many as fill the width it is drawn at: a long strip of
    // spike teeth keeps each tooth's size instead of stretching one.
    float tileWidth() const { return _tileWidth; }
    void SetTileWidth(float width) { _tileWidth = width; }
    // How many copies side by side a draw lays now (1 unless tiled).
    int TileCount() const;

    // Called before each draw; a renderer whose picture is made on demand makes it here.
    virtual void PrepareToDraw() {}

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<SpriteRenderer>& t);

private:
    Ref<Sprite> _sprite;
    Color _color = Color::white();
    bool _flipX = false;
    bool _flipY = false;
    int _sortingOrder = 0;
    float _tileWidth = 0;
};

}  // namespace engine
