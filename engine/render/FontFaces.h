// SDL_ttf behind the text renderer: the four faces of the CJK collection,
// each opened when first used from one mapping of the file, and every glyph's
// advance and coverage image cached by face, pixel size and character.
// Render draws the glyphs; the UI lays text out with the same advances.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Sprite.h"

// SDL_ttf's font handle, so that this header needs no SDL headers.
struct _TTF_Font;

namespace engine {

class FontFaces {
public:
    struct LineMetrics {
        int ascent = 0;
        int descent = 0;
        int lineSkip = 0;
    };

    static FontFaces& Get();
    ~FontFaces();

    // The Noto Sans CJK collection; empty when it is not installed.
    static std::string FontPath();

    bool Available();
    bool HasGlyph(int face, char32_t ch);
    int Advance(int face, int pixelSize, char32_t ch);
    LineMetrics Line(int face, int pixelSize);
    // White coverage of one glyph, as tall as the line's ascent plus descent.
    const PixelImage* Glyph(int face, int pixelSize, char32_t ch);

private:
    using Key = std::tuple<int, int, char32_t>;
    _TTF_Font* Face(int face, int pixelSize);
    bool Open();
    bool MapFile(const std::string& path);
    bool OpenFace(int face);

    bool _tried = false;
    std::string _path;
    const char* _bytes = nullptr;  // the collection, mapped or read into _file
    size_t _size = 0;
    bool _mapped = false;
    std::vector<char> _file;
    _TTF_Font* _faces[4] = {nullptr, nullptr, nullptr, nullptr};
    bool _failed[4] = {false, false, false, false};
    int _sizes[4] = {0, 0, 0, 0};
    std::map<Key, int> _advances;
    std::map<std::pair<int, int>, LineMetrics> _lines;
    std::map<Key, std::unique_ptr<PixelImage>> _glyphs;
};

}  // namespace engine
