// Puts one UI text into the current language: its words come from the language's text
// table by the key the content names, drawn in the language's regional face.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"
#include "game/data/SystemLanguage.h"
#include "game/localization/IRefreshText.h"

namespace Quillon::Dunmere {

class UITextTranslator : public engine::Component, public IRefreshText {
public:
    // One language's version of the text, written in the template itself: how texts were
    // given before the tables, still read so that content not yet converted plays. The
    // label is for the author only: an entry serves the language of its position in the list.
    class TextInfo {
    public:
        TextInfo() = default;
        TextInfo(SystemLanguage language, std::string textContent, int fontSize)
            : _language(language), _textContent(std::move(textContent)), _fontSize(fontSize) {}

        SystemLanguage Language() const { return _language; }
        const std::string& TextContent() const { return _textContent; }
        // 0 keeps the size the text was authored with.
        int FontSize() const { return _fontSize; }

        static void Reflect(engine::TypeBuilder<TextInfo>& t);

    private:
        SystemLanguage _language = SystemLanguage::English;
        std::string _textContent;
        int _fontSize = 0;
    };

    // A size of its own for one language, whose words run longer or shorter.
    class FontSize {
    public:
        SystemLanguage Language() const { return _language; }
        int Size() const { return _fontSize; }

        static void Reflect(engine::TypeBuilder<FontSize>& t);

    private:
        SystemLanguage _language = SystemLanguage::English;
        int _fontSize = 0;
    };

    SystemLanguage CurrentLanguage() const { return _currentLanguage; }
    engine::Text* TranslatedText() const { return _text.Get(); }
    // The key of the text in the language tables; empty for a text written in the template
    // (which, given too, wins over the key).
    const std::string& Key() const { return _key; }
    const std::vector<TextInfo>& TextInfoList() const { return _textInfoList; }
    // The words shown in `language` before arguments are filled in, or null when there are
    // none for it (no fallback, no error line: what checks of the content ask).
    const std::string* WordsFor(SystemLanguage language) const;
    // The size `language` is drawn at; 0 keeps the size the text was authored with.
    int FontSizeFor(SystemLanguage language) const;

    // Words the game gives at run time (a number, a rank letter): each "{name}"
    // of every entry shows `value`. A text already shown is written again at once.
    void SetArguments(std::vector<std::pair<std::string, std::string>> arguments);

    void Start() override;
    void RefreshText() override;

    static void Reflect(engine::TypeBuilder<UITextTranslator>& t);

private:
    std::string Reader() const;
    std::string Filled(std::string words) const;
    // The words to show in `language`, with the fallbacks and error lines of a run.
    const std::string* ShownWords(SystemLanguage language) const;

    SystemLanguage _currentLanguage = SystemLanguage::English;
    engine::Ref<engine::Text> _text;
    std::string _key;
    std::vector<FontSize> _fontSizes;
    std::vector<TextInfo> _textInfoList;
    int _originalFontSize = 0;
    engine::Text::FontRegion _originalFontRegion = engine::Text::FontRegion::Auto;
    std::vector<std::pair<std::string, std::string>> _arguments;
    // Start keeps the authored size; a refresh before it would lose it.
    bool _started = false;
};

}  // namespace Quillon::Dunmere
