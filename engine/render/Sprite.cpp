#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/data/BindContext.h"
#include "engine/data/DataNode.h"
#include "engine/render/ShapeRasterizer.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace {

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

Vector2 ReadVec(const nlohmann::json& j, Vector2 fallback) {
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
        return {j[0].get<float>(), j[1].get<float>()};
    return fallback;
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

std::unique_ptr<Sprite> LoadShapeFile(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read shape file " + file;
        return nullptr;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("shape") || !j["shape"].is_string()) {
        error = file + ": expected an object with a \"shape\" name";
        return nullptr;
    }
    Sprite::ShapeDef def;
    if (!ParseShapeKind(j["shape"].get<std::string>(), def.shape)) {
        error = file + ": /shape: unknown shape '" + j["shape"].get<std::string>() +
                "' (Rectangle, Circle, RoundedRectangle, Ring, Polygon)";
        return nullptr;
    }
    def.size = ReadVec(j.value("size", nlohmann::json()), def.size);
    def.cornerRadius = j.value("cornerRadius", def.cornerRadius);
    def.thickness = j.value("thickness", def.thickness);
    def.sides = j.value("sides", def.sides);
    if (j.contains("points") && j["points"].is_array())
        for (auto& p : j["points"]) def.points.push_back(ReadVec(p, {}));
    return Sprite::FromShape(file, std::move(def));
}

std::unique_ptr<Sprite> LoadPng(const std::string& file, std::string& error) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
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

std::unique_ptr<Sprite> Sprite::LoadFile(const std::string& file, std::string& error) {
    if (EndsWith(file, ".shape.json")) return LoadShapeFile(file, error);
    return LoadPng(file, error);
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
