// The words a player reads, one table per language (content/texts/en.json, ja.json, ...):
// content names a text by its key, and the table of the chosen language gives the words.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "game/data/SystemLanguage.h"

namespace engine {
class BindContext;
class ContentCache;
class DataNode;
}  // namespace engine

namespace Quillon::Dunmere {

class TextTable {
public:
    using Texts = std::map<std::string, std::string>;

    // The content path of `language`'s table: "texts/" and its BCP 47 tag, "texts/ja.json".
    static std::string FileOf(SystemLanguage language);
    // The tables of the current runtime's content, read once, on first use.
    static TextTable& Current();

    // The words of `key` in `language`, or null when that table has none.
    const std::string* Find(const std::string& key, SystemLanguage language) const;
    // The words `reader` shows for `key` in `language`: the English words, with an error
    // line, when that table lacks them; null, with an error line, when English does too.
    const std::string* Lookup(const std::string& key, SystemLanguage language,
                              const std::string& reader) const;
    const Texts& TextsOf(SystemLanguage language) const;
    // What kept `language`'s table from being read whole; empty when nothing did.
    const std::vector<engine::ContentError>& Problems(SystemLanguage language) const;

    // The keys that content bound so far named, for the check of keys nothing names.
    void NoteUsed(const std::string& key) { _used.insert(key); }
    bool IsUsed(const std::string& key) const { return _used.count(key) > 0; }

    // Why `key` cannot be a text's key, or empty: letters, digits, '_' and '-' in parts
    // joined by dots ("menu.retry", "level.L01S02.subtitle").
    static std::string KeyProblem(const std::string& key);
    // Reads the table of `language` at FileOf(language) from `cache` into `texts`; what is
    // wrong with it goes to `errors` (entries that are fine are kept). False when the
    // file gave no table at all (missing, not JSON, not an object).
    static bool Read(const engine::ContentCache& cache, SystemLanguage language, Texts& texts,
                     std::vector<engine::ContentError>& errors);
    // The check of a key content names (UITextTranslator._key, a level's subtitle): its
    // form, and a text for it in every language; notes it as used.
    static void CheckKey(const engine::DataNode& n, engine::BindContext& c, const std::string& key);

private:
    void Load(const engine::ContentCache& cache);

    struct Language {
        Texts texts;
        std::vector<engine::ContentError> problems;
        bool readable = false;
    };
    Language _languages[SystemLanguageCount];
    std::set<std::string> _used;
};

}  // namespace Quillon::Dunmere
