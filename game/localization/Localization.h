// How the localized components read the language and pick their entry from
// a per-language list, so a damaged store or a short list shows English
// with one error line instead of reading past a list.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/data/SystemLanguage.h"

namespace Quillon::Dunmere::Localization {

// A stored "SystemLanguage" as a language: -1 (none chosen yet) and values
// outside 0 to 4 read as English, the latter with an error line naming `reader`.
SystemLanguage FromStored(int stored, const std::string& reader);

// The language of the settings asset of the scene's GameSettingsDataProvider;
// English with an error line when the scene has none.
SystemLanguage Current(const std::string& reader);

// LanguageTag and LanguageName live beside SystemLanguage, for the text tables' sake.

// The regional face that draws `language` (English keeps the authored face).
engine::Text::FontRegion RegionOf(
    SystemLanguage language, engine::Text::FontRegion authored = engine::Text::FontRegion::Auto);

// Gets the letters of `language` ready ahead of its texts (a browser fetches them);
// English needs none beyond what is always there.
void PrepareLetters(SystemLanguage language);

// Says that `reader`'s list of `count` entries has none for `language`.
void ReportShortList(const std::string& reader, int count, SystemLanguage language);

// The entry of `list` for `language`; a list too short for it gives its
// English entry and an error line, an empty one gives null and an error line.
template <class T>
const T* EntryFor(const std::vector<T>& list, SystemLanguage language, const std::string& reader) {
    const auto index = static_cast<size_t>(language);
    if (index < list.size()) return &list[index];
    ReportShortList(reader, static_cast<int>(list.size()), language);
    return list.empty() ? nullptr : &list.front();
}

}  // namespace Quillon::Dunmere::Localization
