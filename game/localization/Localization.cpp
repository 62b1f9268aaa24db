/*
 * Turns the stored language setting into a SystemLanguage and gives the font region that draws it.
 * Current reads the scene's settings and passes the value through FromStored, so a range check
 * stands between the store and the lists indexed by language. A failed read ends in English, and
 * the reader string names the component in the error line.
 */
#include "game/localization/Localization.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Fonts.h"
#include "game/data/GameSettingsDataProvider.h"

namespace Quillon::Dunmere::Localization {

SystemLanguage FromStored(int stored, const std::string& reader) {
    if (stored >= 0 && stored < SystemLanguageCount) return static_cast<SystemLanguage>(stored);
    // -1 is the normal state before a choice and stays silent; a 5 is logged and then read as
    // English.
    if (stored != -1)
        engine::Debug::LogError(
            engine::Format("Stored SystemLanguage {} names no language (0 to 4); {} shows English",
                           stored, reader));
    return SystemLanguage::English;
}

SystemLanguage Current(const std::string& reader) {
    GameSettingsDataProvider* provider = GameSettingsDataProvider::Instance();
    GameSettingsDataHolder* settings = provider ? provider->GameSettingsData() : nullptr;
    if (!settings) {
        engine::Debug::LogError(
            engine::Format("{} finds no GameSettingsDataProvider with a settings asset in this "
                           "scene; it shows English",
                           reader));
        return SystemLanguage::English;
    }
    // The enum goes back to int because it can carry a stored number outside 0 to 4, which would
    // otherwise be used as an index.
    return FromStored(static_cast<int>(settings->Language()), reader);
}

void PrepareLetters(SystemLanguage language) {
    if (language != SystemLanguage::English) engine::Fonts::Prepare(RegionOf(language));
}

engine::Text::FontRegion RegionOf(SystemLanguage language, engine::Text::FontRegion authored) {
    using Region = engine::Text::FontRegion;
    switch (language) {
        case SystemLanguage::繁體中文:
            return Region::TraditionalChinese;
        case SystemLanguage::简体中文:
            return Region::SimplifiedChinese;
        case SystemLanguage::日本語:
            return Region::Japanese;
        case SystemLanguage::한국어:
            return Region::Korean;
        case SystemLanguage::English:
            break;
    }
    // English and a value outside the enum both end here, so the caller's authored face is kept.
    return authored;
}

void ReportShortList(const std::string& reader, int count, SystemLanguage language) {
    engine::Debug::LogError(engine::Format(
        "{} has {} per-language entries, none for language {}; it shows {}", reader, count,
        static_cast<int>(language), count > 0 ? "the English entry" : "nothing"));
}

}  // namespace Quillon::Dunmere::Localization
