/*
 * Puts translated words on a text, with the font region and size that suit the language.
 * RefreshText takes the words from ShownWords, fills in the arguments, then sets region and size.
 * Start must save the authored region and size before the first refresh, since later refreshes
 * fall back on them. The key serves only while _textInfoList is empty, and that one test decides
 * the source in ShownWords and WordsFor alike.
 */
#include "game/localization/UITextTranslator.h"

#include "engine/core/Log.h"
#include "game/data/TextTable.h"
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
    // Arguments given before Start are only stored: a refresh now would overwrite the authored
    // size and region before they are saved. Start's own refresh fills them in.
    if (_started) RefreshText();
}

std::string UITextTranslator::Filled(std::string words) const {
    for (const auto& [name, value] : _arguments) {
        const std::string mark = "{" + name + "}";
        // The search resumes after the inserted value, so a value that contains its own mark
        // cannot loop forever. With count set to 12, "{count} of {count}" becomes "12 of 12".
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
    const std::string* words = ShownWords(lang);
    if (!words) return;
    _text->SetText(Filled(*words));
    _text->SetFontRegion(Localization::RegionOf(lang, _originalFontRegion));
    // 0 means no size is set for this language, so the authored size comes back if an earlier
    // language changed it.
    if (const int size = FontSizeFor(lang); size != 0)
        _text->SetFontSize(size);
    else if (_text->fontSize() != _originalFontSize)
        _text->SetFontSize(_originalFontSize);
}

// Words written in the content itself win over a key: a template converted to keys may be
// placed by content not converted yet, whose override of the list is what it means to show.
const std::string* UITextTranslator::ShownWords(SystemLanguage language) const {
    if (!_key.empty() && _textInfoList.empty())
        return TextTable::Current().Lookup(_key, language, Reader());
    const TextInfo* entry = Localization::EntryFor(_textInfoList, language, Reader());
    return entry ? &entry->TextContent() : nullptr;
}

// Chooses the source as ShownWords does, but a list too short gives null instead of English, and
// marks such as {count} stay unfilled.
const std::string* UITextTranslator::WordsFor(SystemLanguage language) const {
    if (!_key.empty() && _textInfoList.empty()) return TextTable::Current().Find(_key, language);
    const auto index = static_cast<size_t>(language);
    return index < _textInfoList.size() ? &_textInfoList[index].TextContent() : nullptr;
}

int UITextTranslator::FontSizeFor(SystemLanguage language) const {
    // A size given here for the language wins over the one in the list entry; of two for the same
    // language, the first counts.
    for (const FontSize& size : _fontSizes)
        if (size.Language() == language) return size.Size();
    if (_textInfoList.empty()) return 0;
    // A list too short for the language shows its English entry, at that entry's size.
    const auto index = static_cast<size_t>(language);
    // With two entries and language 3, entry 0 gives the size, the same entry EntryFor takes the
    // words from.
    return _textInfoList[index < _textInfoList.size() ? index : 0].FontSize();
}

std::string UITextTranslator::Reader() const {
    return "UITextTranslator on '" + name() + "'";
}

void UITextTranslator::TextInfo::Reflect(engine::TypeBuilder<TextInfo>& t) {
    t.Field("_language", &TextInfo::_language);
    t.Field("_textContent", &TextInfo::_textContent);
    t.Field("_fontSize", &TextInfo::_fontSize);
}

void UITextTranslator::FontSize::Reflect(engine::TypeBuilder<FontSize>& t) {
    t.Field("_language", &FontSize::_language);
    // 0 stays outside the range because FontSizeFor returns it to mean that no size is set.
    t.Field("_fontSize", &FontSize::_fontSize, engine::FieldRange{1, 1000});
}

void UITextTranslator::Reflect(engine::TypeBuilder<UITextTranslator>& t) {
    t.Field("_text", &UITextTranslator::_text);
    t.Field("_key", &UITextTranslator::_key, &TextTable::CheckKey);
    t.Field("_fontSizes", &UITextTranslator::_fontSizes);
    // The order of the entries matters: they are picked by position, not by their _language field.
    t.Field("_textInfoList", &UITextTranslator::_textInfoList, SystemLanguageCount,
            "one per language");
    t.Operation("RefreshText", &UITextTranslator::RefreshText);
}

ENGINE_REGISTER_NAMED(UITextTranslator::TextInfo, "UITextTranslator.TextInfo", Struct);
ENGINE_REGISTER_NAMED(UITextTranslator::FontSize, "UITextTranslator.FontSize", Struct);
ENGINE_REGISTER_COMPONENT(UITextTranslator);

}  // namespace Quillon::Dunmere
