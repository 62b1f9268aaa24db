// The game's own five interface languages; every per-language list of the
// game (texts, sprites, level subtitles) is indexed by this value.
#pragma once

namespace Quillon::Dunmere {

enum class SystemLanguage { English = 0, 繁體中文 = 1, 简体中文 = 2, 日本語 = 3, 한국어 = 4 };

inline constexpr int SystemLanguageCount = 5;

namespace Localization {

// The BCP 47 tag of `language` ("en", "zh-Hant", "zh-Hans", "ja", "ko"), for
// what is shown outside the game's own texts, such as web pages, and for the name
// of its text table.
constexpr const char* LanguageTag(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::繁體中文:
            return "zh-Hant";
        case SystemLanguage::简体中文:
            return "zh-Hans";
        case SystemLanguage::日本語:
            return "ja";
        case SystemLanguage::한국어:
            return "ko";
        case SystemLanguage::English:
            break;
    }
    return "en";
}

// The language's name in its own script ("日本語"), as the language menu shows it and
// each language's text table names itself.
constexpr const char* LanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::繁體中文:
            return "繁體中文";
        case SystemLanguage::简体中文:
            return "简体中文";
        case SystemLanguage::日本語:
            return "日本語";
        case SystemLanguage::한국어:
            return "한국어";
        case SystemLanguage::English:
            break;
    }
    return "English";
}

}  // namespace Localization

}  // namespace Quillon::Dunmere
