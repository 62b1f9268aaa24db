#include "engine/render/FontFaces.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kBaseSize = 32;
// The CJK collections are 19 to 27 MB.
constexpr size_t kMaxFontBytes = size_t{128} << 20;
}  // namespace

FontFaces& FontFaces::Get() {
    static FontFaces faces;
    return faces;
}

std::string FontFaces::FontPath() {
    const char* candidates[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc"};
    for (const char* c : candidates)
        if (std::filesystem::exists(c)) return c;
    return {};
}

FontFaces::~FontFaces() {
    for (TTF_Font*& f : _faces)
        if (f) TTF_CloseFont(f);
}

bool FontFaces::Open() {
    _tried = true;
    std::string path = FontPath();
    if (path.empty()) {
        Debug::LogError(
            "No font: install fonts-noto-cjk (NotoSansCJK-Regular.ttc); texts will not be drawn");
        return false;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Debug::LogError(std::string("SDL_ttf did not start: ") + TTF_GetError());
        return false;
    }
    std::string failure;
    if (!ReadFileBytes(path, _file, kMaxFontBytes, &failure)) {
        Debug::LogError("Cannot read the font " + path + " (" + failure +
                        "); texts will not be drawn");
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        // One copy of the 19 MB collection serves all four faces.
        SDL_RWops* rw = SDL_RWFromConstMem(_file.data(), static_cast<int>(_file.size()));
        _faces[i] = TTF_OpenFontIndexRW(rw, 1, kBaseSize, i);
        _sizes[i] = kBaseSize;
        if (!_faces[i]) {
            Debug::LogError("Cannot open face " + std::to_string(i) + " of " + path + ": " +
                            TTF_GetError());
            return false;
        }
        TTF_SetFontHinting(_faces[i], TTF_HINTING_LIGHT);
    }
    return true;
}

bool FontFaces::Available() {
    if (!_tried) Open();
    return _faces[0] != nullptr && _faces[3] != nullptr;
}

TTF_Font* FontFaces::Face(int face, int pixelSize) {
    if (!Available()) return nullptr;
    face = std::clamp(face, 0, 3);
    pixelSize = std::clamp(pixelSize, 1, 1000);
    if (_sizes[face] != pixelSize) {
        TTF_SetFontSize(_faces[face], pixelSize);
        _sizes[face] = pixelSize;
    }
    return _faces[face];
}

bool FontFaces::HasGlyph(int face, char32_t ch) {
    TTF_Font* f =
        Face(face, _sizes[std::clamp(face, 0, 3)] ? _sizes[std::clamp(face, 0, 3)] : kBaseSize);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(ch)) != 0;
}

int FontFaces::Advance(int face, int pixelSize, char32_t ch) {
    Key key{face, pixelSize, ch};
    auto it = _advances.find(key);
    if (it != _advances.end()) return it->second;
    int advance = 0;
    if (TTF_Font* f = Face(face, pixelSize)) {
        int minx, maxx, miny, maxy;
        if (TTF_GlyphMetrics32(f, static_cast<Uint32>(ch), &minx, &maxx, &miny, &maxy, &advance) !=
            0)
            advance = 0;
    }
    return _advances[key] = advance;
}

FontFaces::LineMetrics FontFaces::Line(int face, int pixelSize) {
    auto key = std::make_pair(face, pixelSize);
    auto it = _lines.find(key);
    if (it != _lines.end()) return it->second;
    LineMetrics m;
    if (TTF_Font* f = Face(face, pixelSize)) {
        m.ascent = TTF_FontAscent(f);
        m.descent = -TTF_FontDescent(f);
        m.lineSkip = TTF_FontLineSkip(f);
    }
    return _lines[key] = m;
}

const PixelImage* FontFaces::Glyph(int face, int pixelSize, char32_t ch) {
    Key key{face, pixelSize, ch};
    auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return it->second.get();
    std::unique_ptr<PixelImage> image;
    TTF_Font* f = Face(face, pixelSize);
    SDL_Surface* s =
        f ? TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(ch), SDL_Color{255, 255, 255, 255})
          : nullptr;
    if (s) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (rgba) {
            image = std::make_unique<PixelImage>();
            image->width = rgba->w;
            image->height = rgba->h;
            image->pixels.resize(static_cast<size_t>(rgba->w) * rgba->h);
            for (int y = 0; y < rgba->h; ++y)
                std::memcpy(&image->pixels[static_cast<size_t>(y) * rgba->w],
                            static_cast<const uint8_t*>(rgba->pixels) +
                                static_cast<size_t>(y) * rgba->pitch,
                            static_cast<size_t>(rgba->w) * 4);
            SDL_FreeSurface(rgba);
        }
    }
    return (_glyphs[key] = std::move(image)).get();
}

}  // namespace engine
