// An image the renderers draw: pixels from a PNG under content/, or a shape
// that is rasterised afresh at the pixel size it is shown at, so its edges
// stay crisp on any screen without an artist's bitmaps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/PngHeader.h"

namespace engine {

class BindContext;
class DataNode;

// Straight (not premultiplied) RGBA pixels, top row first, 0xAABBGGRR per pixel.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Writes `image` as a PNG file, alpha kept; false with `error` set.
bool SavePng(const PixelImage& image, const std::string& file, std::string& error);

class Sprite : public Object {
public:
    enum class Shape { None, Rectangle, Circle, RoundedRectangle, Ring, Polygon };

    struct ShapeDef {
        Shape shape = Shape::Rectangle;
        Vector2 size{1, 1};           // world units (or canvas units in the UI)
        float cornerRadius = 0.1f;    // units, rounded rectangle
        float thickness = 0.1f;       // units, ring width
        int sides = 6;                // regular polygon when `points` is empty
        std::vector<Vector2> points;  // polygon corners in -0.5..0.5 of the box, counter-clockwise
    };

    static std::unique_ptr<Sprite> FromPixels(std::string name, PixelImage image,
                                              float pixelsPerUnit = 100.0f);
    static std::unique_ptr<Sprite> FromShape(std::string name, ShapeDef shape);
    // A PNG or a shape file ("*.shape.json") at an absolute path; null with `error` set.
    static std::unique_ptr<Sprite> LoadFile(const std::string& file, std::string& error);
    // The same, with `name` for the file in messages (its content path).
    static std::unique_ptr<Sprite> LoadFile(const std::string& file, const std::string& name,
                                            std::string& error);
    static bool IsShapeFile(const std::string& file);
    // The shape a shape file describes; false with every problem reported to `c`.
    static bool ReadShape(const DataNode& root, BindContext& c, ShapeDef& out);
    // The longest side of an image file, in pixels; a larger one is refused unread.
    static constexpr uint32_t kMaxImageSide = kMaxPictureSide;

    const std::string& name() const { return _name; }
    bool isShape() const { return _shape.shape != Shape::None; }
    const ShapeDef& shape() const { return _shape; }
    const PixelImage& image() const { return _image; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    // Size in world units when drawn by a SpriteRenderer at scale 1.
    Vector2 size() const;

    // The shape filling a `width` x `height` pixel box, with corner radius and
    // ring thickness scaled by `pixelsPerUnit`.
    PixelImage Rasterize(int width, int height, float pixelsPerUnit) const;

private:
    Sprite() = default;
    std::string _name;
    ShapeDef _shape = NoShape();
    static ShapeDef NoShape() {
        ShapeDef d;
        d.shape = Shape::None;
        return d;
    }
    PixelImage _image;
    float _pixelsPerUnit = 100.0f;
};

// Content errors as one line, for callers that report a failure as text.
std::string JoinErrors(const std::vector<ContentError>& errors);

// Sprite fields are authored as content paths: "sprites/Orb.png" or
// "sprites/Panel.shape.json"; null leaves the field empty.
void ReadField(const DataNode& n, BindContext& c, Ref<Sprite>& out);

}  // namespace engine
