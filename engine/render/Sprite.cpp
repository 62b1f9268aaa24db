/*
 * Builds sprites from PNG files, pixels in memory or JSON shape descriptions, and reads sprite
 * fields out of content. LoadFile picks the route by the file's name: shape files go through
 * ReadShape to FromShape, the others through LoadPng to FromPixels. The shape readers report into
 * a BindContext instead of stopping at the first bad key, and ReadShape takes any growth in the
 * error count as failure. Loaders return null and fill the error text when they fail.
 */
#include "engine/render/Sprite.h"

#include "engine/core/FileBytes.h"
#include "engine/data/BindContext.h"
#include "engine/data/DataNode.h"
#include "engine/data/FieldReaders.h"
#include "engine/data/JsonLimits.h"
#include "engine/data/PngHeader.h"
#include "engine/render/ShapeRasterizer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/detail/PngCodec.h"

namespace engine {

namespace {

bool EndsWith(const std::string& s, const std::string& suffix) {
    // The length is compared first, as the subtraction would wrap round for a string shorter than
    // the suffix.
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Names must match in case as well. None is not in the table, so content cannot ask for it, and
// `out` keeps its value when no name matches.
bool ParseShapeKind(const std::string& name, Sprite::Shape& out) {
    static const std::pair<const char*, Sprite::Shape> kinds[] = {
        {"Rectangle", Sprite::Shape::Rectangle},
        {"Circle", Sprite::Shape::Circle},
        {"RoundedRectangle", Sprite::Shape::RoundedRectangle},
        {"Ring", Sprite::Shape::Ring},
        {"Polygon", Sprite::Shape::Polygon}};
    for (auto& [n, k] : kinds)
        if (name == n) {
            out = k;
            return true;
        }
    return false;
}

// Sizes and radii in units: far past any screen, and small enough that
// scaling them to pixels stays a number.
constexpr FieldRange kLength{0, 10000};
// Corners are fractions of the box; a little past its edge still draws.
constexpr FieldRange kCorner{-1, 1};
// A regular polygon of more sides is a circle to the eye.
constexpr FieldRange kSides{3, 256};
// PolygonDistance walks the whole corner list for each pixel, so this also bounds the cost of
// drawing one.
constexpr int kMostPoints = 256;

// Writes `out` only for a number that passes the range check, so a rejected value leaves the
// default in place.
bool ReadRanged(const DataNode& n, BindContext& c, const FieldRange& range, float& out) {
    if (!n.IsNumber()) {
        c.Expected(n, "a number");
        return false;
    }
    if (!CheckRange(n, c, range, "a number")) return false;
    out = n.AsFloat();
    return true;
}

bool ReadPoint(const DataNode& n, BindContext& c, const FieldRange& range, Vector2& out) {
    if (!n.IsArray() || n.Size() != 2) {
        c.Expected(n, "[x, y]");
        return false;
    }
    // A bad x stops before y is read; a bad y leaves x already written.
    return ReadRanged(n.At(0), c, range, out.x) && ReadRanged(n.At(1), c, range, out.y);
}

void ReadPoints(const DataNode& n, BindContext& c, std::vector<Vector2>& out) {
    // The count is checked before the resize, so an overlong list allocates nothing here.
    if (!n.IsArray() || n.Size() > kMostPoints)
        return c.Expected(n,
                          "a list of at most " + std::to_string(kMostPoints) + " [x, y] corners");
    out.resize(n.Size());
    for (int i = 0; i < n.Size(); ++i) ReadPoint(n.At(i), c, kCorner, out[i]);
}

void ReadShapeKey(const std::string& key, const DataNode& v, BindContext& c,
                  Sprite::ShapeDef& def) {
    if (key == "shape") {
        if (!v.IsString() || !ParseShapeKind(v.AsString(), def.shape))
            c.Expected(v, "a shape name (Rectangle, Circle, RoundedRectangle, Ring, Polygon)");
    } else if (key == "size") {
        ReadPoint(v, c, kLength, def.size);
    } else if (key == "cornerRadius") {
        ReadRanged(v, c, kLength, def.cornerRadius);
    } else if (key == "thickness") {
        ReadRanged(v, c, kLength, def.thickness);
    } else if (key == "sides") {
        // Only numbers are checked against the range; any other value goes to ReadField to be
        // judged there.
        if (!v.IsNumber() || CheckRange(v, c, kSides, "a number of sides"))
            ReadField(v, c, def.sides);
    } else if (key == "points") {
        ReadPoints(v, c, def.points);
    } else {
        // A misspelt key fails the shape instead of quietly leaving a default.
        c.Error(v,
                "unknown key '" + key + "' (shape, size, cornerRadius, thickness, sides, points)");
    }
}

// Read whole, so the size can be checked before anything is decoded.
constexpr size_t kMaxImageBytes = size_t{32} << 20;

std::unique_ptr<Sprite> LoadPng(const std::string& file, std::string& error) {
    std::vector<uint8_t> bytes;
    std::string failure;
    if (!ReadFileBytes(file, bytes, kMaxImageBytes, &failure)) {
        error = "cannot be read: " + failure;
        return nullptr;
    }
    // The header first, so a small file cannot ask for a huge image.
    uint32_t width = 0, height = 0;
    // An empty answer means the header passed; the width and height it fills in are not used
    // further here.
    error = PngHeaderProblem(bytes.data(), bytes.size(), width, height);
    if (!error.empty()) return nullptr;
    PixelImage image;
    if (!detail::DecodePng(bytes, image, error)) return nullptr;
    return Sprite::FromPixels(file, std::move(image));
}

}  // namespace

bool SavePng(const PixelImage& image, const std::string& file, std::string& error) {
    // WritePng gets a bare pointer and two sizes, so the pixel count must match them exactly.
    // Multiplying as size_t keeps a large image from overflowing an int.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
        error = "cannot write " + file + ": the image has no pixels";
        return false;
    }
    if (detail::WritePng(image.pixels.data(), image.width, image.height, detail::PixelOrder::Rgba,
                         file, error))
        return true;
    // WritePng has put its own reason in `error`, which is kept at the end of the fuller message.
    error = "cannot write " + PrintablePath(file) + ": " + error;
    return false;
}

std::unique_ptr<Sprite> Sprite::FromPixels(std::string name, PixelImage image,
                                           float pixelsPerUnit) {
    std::unique_ptr<Sprite> s(new Sprite());
    s->_name = std::move(name);
    s->_image = std::move(image);
    // size() divides by this, so zero, a negative or NaN gives way to 100.
    s->_pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return s;
}

std::unique_ptr<Sprite> Sprite::FromShape(std::string name, ShapeDef shape) {
    std::unique_ptr<Sprite> s(new Sprite());
    s->_name = std::move(name);
    // A definition with no kind set becomes a rectangle, so a sprite made here has a kind to draw.
    if (shape.shape == Shape::None) shape.shape = Shape::Rectangle;
    s->_shape = std::move(shape);
    return s;
}

bool Sprite::ReadShape(const DataNode& root, BindContext& c, ShapeDef& out) {
    // The context may already hold errors from earlier reads, so only growth past this count is a
    // failure of this shape.
    const size_t before = c.errors().size();
    if (!root.IsObject()) {
        c.Expected(root, "a shape {\"shape\": name, \"size\": [w, h], ...}");
        return false;
    }
    // The one key that must be present; the others keep what `out` already holds when they are
    // left out.
    if (!root.Has("shape")) {
        c.Error(root, "missing \"shape\" (Rectangle, Circle, RoundedRectangle, Ring, Polygon)");
        return false;
    }
    // Goes on past a bad key so that one call reports them all, which means `out` may be partly
    // filled when the result is false.
    for (const std::string& key : root.Keys()) ReadShapeKey(key, root.Get(key), c, out);
    return c.errors().size() == before;
}

bool Sprite::IsShapeFile(const std::string& file) {
    return EndsWith(file, ".shape.json");
}

std::unique_ptr<Sprite> Sprite::LoadFile(const std::string& file, std::string& error) {
    return LoadFile(file, file, error);
}

std::unique_ptr<Sprite> Sprite::LoadFile(const std::string& file, const std::string& name,
                                         std::string& error) {
    // `name` serves only to label the errors of a shape file; the sprite itself is named after
    // `file` on both routes.
    if (!IsShapeFile(file)) return LoadPng(file, error);
    std::vector<ContentError> errors;
    auto json = ReadJsonFile(file, name, errors);
    PlainContext c(name);
    ShapeDef def;
    // When no JSON came back, ReadShape is not run and the message below holds just the file
    // reader's errors.
    if (json && ReadShape(DataNode(json.get(), ""), c, def)) return FromShape(file, std::move(def));
    errors.insert(errors.end(), c.errors().begin(), c.errors().end());
    error = JoinErrors(errors);
    return nullptr;
}

std::string JoinErrors(const std::vector<ContentError>& errors) {
    std::string text;
    // The separator goes before each error but the first, so two read as "a; b" and an empty list
    // gives an empty string.
    for (const ContentError& e : errors) text += (text.empty() ? "" : "; ") + e.ToString();
    return text;
}

Vector2 Sprite::size() const {
    if (isShape()) return _shape.size;
    // An image of 64 by 32 pixels at 100 pixels per unit measures 0.64 by 0.32 units; a shape's
    // size is in units already.
    return {_image.width / _pixelsPerUnit, _image.height / _pixelsPerUnit};
}

// Works from the shape definition alone and never reads the image, so it is of use only where
// isShape() holds.
PixelImage Sprite::Rasterize(int width, int height, float pixelsPerUnit) const {
    return ShapeRasterizer::Rasterize(_shape, width, height, pixelsPerUnit);
}

void ReadField(const DataNode& n, BindContext& c, Ref<Sprite>& out) {
    // Cleared first, so a null, a wrong type or a failed load leaves no sprite instead of the
    // earlier one. Null is a valid value and reports nothing.
    out.Reset();
    if (n.IsNull()) return;
    if (!n.IsString()) {
        c.Expected(n, "a sprite path string (\"sprites/Name.png\" or \"sprites/Name.shape.json\")");
        return;
    }
    std::string error;
    Sprite* sprite = SpriteLibrary::Get().Load(n.AsString(), error);
    if (!sprite) c.Error(n, "sprite '" + n.AsString() + "' could not be loaded: " + error);
    out.Reset(sprite);
}

}  // namespace engine
