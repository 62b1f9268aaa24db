// The game's own five interface languages; every per-language list of the
// game (texts, sprites, level subtitles) is indexed by this value.
#pragma once

namespace Quillon::Dunmere {

enum class SystemLanguage { English = 0, 繁體中文 = 1, 简体中文 = 2, 日本語 = 3, 한국어 = 4 };

inline constexpr int SystemLanguageCount = 5;

namespace Localization {

// Each language's BCP 47 tag and its name in its own script, by SystemLanguage value.
struct LanguageNames {
    const char* tag;
    const char* name;
};
inline constexpr LanguageNames kLanguageNames[SystemLanguageCount] = {{"en", "English"},
                                                                      {"zh-Hant", "繁體中文"},
                                                                      {"zh-Hans", "简体中文"},
                                                                      {"ja", "日本語"},
                                                                      {"ko", "한국어"}};

// A value that is no language reads as English.
constexpr const LanguageNames& NamesOf(SystemLanguage language) {
    const int i = static_cast<int>(language);
    return kLanguageNames[i >= 0 && i < SystemLanguageCount ? i : 0];
}

// The BCP 47 tag of `language` ("en", "zh-Hant", "zh-Hans", "ja", "ko"), for
// what is shown outside the game's own texts, such as web pages, and for the name
// of its text table.
constexpr const char* LanguageTag(SystemLanguage language) {
    return NamesOf(language).tag;
}

// The language's name in its own script ("日本語"), as the language menu shows it and
// each language's text table names itself.
constexpr const char* LanguageName(SystemLanguage language) {
    return NamesOf(language).name;
}

}  // namespace Localization

}  // namespace Quillon::Dunmere
