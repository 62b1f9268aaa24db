#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/FileBytes.h"
#include "engine/data/BindContext.h"
#include "engine/data/DataNode.h"
#include "engine/data/FieldReaders.h"
#include "engine/data/JsonLimits.h"
#include "engine/render/ShapeRasterizer.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace {

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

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
constexpr int kMostPoints = 256;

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
    return ReadRanged(n.At(0), c, range, out.x) && ReadRanged(n.At(1), c, range, out.y);
}

void ReadPoints(const DataNode& n, BindContext& c, std::vector<Vector2>& out) {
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
        if (!v.IsNumber() || CheckRange(v, c, kSides, "a number of sides"))
            ReadField(v, c, def.sides);
    } else if (key == "points") {
        ReadPoints(v, c, def.points);
    } else {
        c.Error(v,
                "unknown key '" + key + "' (shape, size, cornerRadius, thickness, sides, points)");
    }
}

// Read whole, so the size can be checked before anything is decoded.
constexpr size_t kMaxImageBytes = size_t{32} << 20;

// Width and height from the header, so a small file cannot ask for a huge image.
bool PngSize(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return false;
    auto big = [&](size_t at) {
        return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
               uint32_t{bytes[at + 2]} << 8 | uint32_t{bytes[at + 3]};
    };
    width = big(16);
    height = big(20);
    return true;
}

std::unique_ptr<Sprite> LoadPng(const std::string& file, std::string& error) {
    std::vector<uint8_t> bytes;
    std::string failure;
    if (!ReadFileBytes(file, bytes, kMaxImageBytes, &failure)) {
        error = "cannot read image " + file + ": " + failure;
        return nullptr;
    }
    uint32_t width = 0, height = 0;
    if (!PngSize(bytes, width, height)) {
        error = file + " is not a PNG image";
        return nullptr;
    }
    if (width > Sprite::kMaxImageSide || height > Sprite::kMaxImageSide) {
        error = file + " is " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels; an image may have at most " + std::to_string(Sprite::kMaxImageSide) +
                " on a side";
        return nullptr;
    }
    SDL_Surface* loaded =
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!loaded) {
        error = "cannot load image " + file + ": " + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = "cannot convert image " + file + ": " + SDL_GetError();
        return nullptr;
    }
    PixelImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            &image.pixels[static_cast<size_t>(y) * rgba->w],
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return Sprite::FromPixels(file, std::move(image));
}

}  // namespace

bool SavePng(const PixelImage& image, const std::string& file, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
        error = "cannot write " + file + ": the image has no pixels";
        return false;
    }
    // RGBA32 is the byte order PixelImage keeps, so SDL_image reads it in place.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels.data()),
                                                        image.width, image.height, 32,
                                                        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = "cannot write " + file + ": " + SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) error = "cannot write " + file + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

std::unique_ptr<Sprite> Sprite::FromPixels(std::string name, PixelImage image,
                                           float pixelsPerUnit) {
    std::unique_ptr<Sprite> s(new Sprite());
    s->_name = std::move(name);
    s->_image = std::move(image);
    s->_pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return s;
}

std::unique_ptr<Sprite> Sprite::FromShape(std::string name, ShapeDef shape) {
    std::unique_ptr<Sprite> s(new Sprite());
    s->_name = std::move(name);
    if (shape.shape == Shape::None) shape.shape = Shape::Rectangle;
    s->_shape = std::move(shape);
    return s;
}

bool Sprite::ReadShape(const DataNode& root, BindContext& c, ShapeDef& out) {
    const size_t before = c.errors().size();
    if (!root.IsObject()) {
        c.Expected(root, "a shape {\"shape\": name, \"size\": [w, h], ...}");
        return false;
    }
    if (!root.Has("shape")) {
        c.Error(root, "missing \"shape\" (Rectangle, Circle, RoundedRectangle, Ring, Polygon)");
        return false;
    }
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
    if (!IsShapeFile(file)) return LoadPng(file, error);
    std::vector<ContentError> errors;
    auto json = ReadJsonFile(file, name, errors);
    PlainContext c(name);
    ShapeDef def;
    if (json && ReadShape(DataNode(json.get(), ""), c, def)) return FromShape(file, std::move(def));
    errors.insert(errors.end(), c.errors().begin(), c.errors().end());
    error = JoinErrors(errors);
    return nullptr;
}

std::string JoinErrors(const std::vector<ContentError>& errors) {
    std::string text;
    for (const ContentError& e : errors) text += (text.empty() ? "" : "; ") + e.ToString();
    return text;
}

Vector2 Sprite::size() const {
    if (isShape()) return _shape.size;
    return {_image.width / _pixelsPerUnit, _image.height / _pixelsPerUnit};
}

PixelImage Sprite::Rasterize(int width, int height, float pixelsPerUnit) const {
    return ShapeRasterizer::Rasterize(_shape, width, height, pixelsPerUnit);
}

void ReadField(const DataNode& n, BindContext& c, Ref<Sprite>& out) {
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
