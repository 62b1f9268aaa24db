// A UI text: UTF-8 content laid out in the element's rectangle with an
// alignment, wrapped at word (or, for CJK, character) boundaries. Each CJK
// language uses its own regional face of the Noto CJK font.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    // Auto picks Korean for Hangul, Japanese for kana, and the default region otherwise.
    enum class FontRegion { Auto, Japanese, Korean, SimplifiedChinese, TraditionalChinese };

    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    Alignment alignment() const { return _alignment; }
    void SetAlignment(Alignment a) { _alignment = a; }
    FontRegion fontRegion() const { return _fontRegion; }
    void SetFontRegion(FontRegion r) { _fontRegion = r; }
    float lineSpacing() const { return _lineSpacing; }
    bool wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }

    // The face used for the current text: the set region, or the guess for Auto.
    FontRegion ResolvedRegion() const;
    // The region Auto falls back to for Han and Latin text; the game's
    // language setting moves it.
    static FontRegion DefaultRegion();
    static void SetDefaultRegion(FontRegion region);

    static void Reflect(TypeBuilder<Text>& t);

private:
    std::string _text;
    int _fontSize = 40;
    Alignment _alignment = Alignment::MiddleCenter;
    FontRegion _fontRegion = FontRegion::Auto;
    float _lineSpacing = 1.0f;
    bool _wrap = true;
};

}  // namespace engine
