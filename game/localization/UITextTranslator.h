// Puts one UI text into the current language: its content and font size
// come from the entry of that language, drawn in the language's regional face.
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
    // One language's version of the text. The label is for the author only:
    // an entry serves the language of its position in the list.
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

    SystemLanguage CurrentLanguage() const { return _currentLanguage; }
    engine::Text* TranslatedText() const { return _text.Get(); }
    const std::vector<TextInfo>& TextInfoList() const { return _textInfoList; }

    // Words the game gives at run time (a number, a rank letter): each "{name}"
    // of every entry shows `value`. A text already shown is written again at once.
    void SetArguments(std::vector<std::pair<std::string, std::string>> arguments);

    void Start() override;
    void RefreshText() override;

    static void Reflect(engine::TypeBuilder<UITextTranslator>& t);

private:
    std::string Reader() const;
    std::string Filled(std::string words) const;

    SystemLanguage _currentLanguage = SystemLanguage::English;
    engine::Ref<engine::Text> _text;
    std::vector<TextInfo> _textInfoList;
    int _originalFontSize = 0;
    engine::Text::FontRegion _originalFontRegion = engine::Text::FontRegion::Auto;
    std::vector<std::pair<std::string, std::string>> _arguments;
    // Start keeps the authored size; a refresh before it would lose it.
    bool _started = false;
};

}  // namespace Quillon::Dunmere
