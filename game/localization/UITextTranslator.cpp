#include "game/localization/UITextTranslator.h"

#include "engine/core/Log.h"
#include "game/localization/Localization.h"

namespace Quillon::Dunmere {

void UITextTranslator::Start() {
    if (_text) {
        _originalFontSize = _text->fontSize();
        _originalFontRegion = _text->fontRegion();
    }
    _started = true;
    RefreshText();
}

void UITextTranslator::SetArguments(std::vector<std::pair<std::string, std::string>> arguments) {
    _arguments = std::move(arguments);
    if (_started) RefreshText();
}

std::string UITextTranslator::Filled(std::string words) const {
    for (const auto& [name, value] : _arguments) {
        const std::string mark = "{" + name + "}";
        for (size_t at = words.find(mark); at != std::string::npos;
             at = words.find(mark, at + value.size()))
            words.replace(at, mark.size(), value);
    }
    return words;
}

void UITextTranslator::RefreshText() {
    if (!_text) {
        engine::Debug::LogError(Reader() + " has no _text to translate");
        return;
    }
    const SystemLanguage lang = Localization::Current(Reader());
    _currentLanguage = lang;
    const TextInfo* entry = Localization::EntryFor(_textInfoList, lang, Reader());
    if (!entry) return;
    _text->SetText(Filled(entry->TextContent()));
    _text->SetFontRegion(Localization::RegionOf(lang, _originalFontRegion));
    if (entry->FontSize() != 0)
        _text->SetFontSize(entry->FontSize());
    else if (_text->fontSize() != _originalFontSize)
        _text->SetFontSize(_originalFontSize);
}

std::string UITextTranslator::Reader() const {
    return "UITextTranslator on '" + name() + "'";
}

void UITextTranslator::TextInfo::Reflect(engine::TypeBuilder<TextInfo>& t) {
    t.Field("_language", &TextInfo::_language);
    t.Field("_textContent", &TextInfo::_textContent);
    t.Field("_fontSize", &TextInfo::_fontSize);
}

void UITextTranslator::Reflect(engine::TypeBuilder<UITextTranslator>& t) {
    t.Field("_text", &UITextTranslator::_text);
    t.Field("_textInfoList", &UITextTranslator::_textInfoList, SystemLanguageCount,
            "one per language");
    t.Operation("RefreshText", &UITextTranslator::RefreshText);
}

ENGINE_REGISTER_NAMED(UITextTranslator::TextInfo, "UITextTranslator.TextInfo", Struct);
ENGINE_REGISTER_COMPONENT(UITextTranslator);

}  // namespace Quillon::Dunmere
