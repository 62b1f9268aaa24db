// SDL_ttf behind the text renderer: the four faces of the CJK collection,
// opened once from one copy of the file in memory, and every glyph's
// advance and coverage image cached by face, pixel size and character.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine::detail {

class FontFaces {
public:
    struct LineMetrics {
        int ascent = 0;
        int descent = 0;
        int lineSkip = 0;
    };

    static FontFaces& Get();
    ~FontFaces();

    bool Available();
    bool HasGlyph(int face, char32_t ch);
    int Advance(int face, int pixelSize, char32_t ch);
    LineMetrics Line(int face, int pixelSize);
    // White coverage of one glyph, as tall as the line's ascent plus descent.
    const PixelImage* Glyph(int face, int pixelSize, char32_t ch);

private:
    using Key = std::tuple<int, int, char32_t>;
    TTF_Font* Face(int face, int pixelSize);
    bool Open();

    bool _tried = false;
    std::vector<char> _file;
    TTF_Font* _faces[4] = {nullptr, nullptr, nullptr, nullptr};
    int _sizes[4] = {0, 0, 0, 0};
    std::map<Key, int> _advances;
    std::map<std::pair<int, int>, LineMetrics> _lines;
    std::map<Key, std::unique_ptr<PixelImage>> _glyphs;
};

}  // namespace engine::detail
