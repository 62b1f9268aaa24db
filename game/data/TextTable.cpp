/*
 * Loads the text tables of the current runtime and answers key lookups from them, with English as
 * the fallback. Current() fills them once through Load, and Read parses one file, collecting
 * problems beside the entries it keeps. While content is bound, CheckKey tests each key against
 * the tables and marks it used. The folder check registered at the end reads a file again and
 * reports texts left unmarked, so it has to run after binding, or texts in use would be reported
 * too.
 */
#include "game/data/TextTable.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeModule.h"
#include "engine/data/BindContext.h"
#include "engine/data/ContentCache.h"
#include "engine/data/DataNode.h"

namespace Quillon::Dunmere {

namespace {

// Keys are names, not sentences: longer ones are a text pasted where its key should be.
constexpr size_t kMaxKeyBytes = 80;

// The tables belong to one runtime's content: tests run many runtimes on other folders.
class TextTableModule : public engine::RuntimeModule {
public:
    TextTable table;
    bool loaded = false;
};

bool IsKeyCharacter(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           ch == '_' || ch == '-';
}

}  // namespace

std::string TextTable::FileOf(SystemLanguage language) {
    return std::string("texts/") + Localization::LanguageTag(language) + ".json";
}

TextTable& TextTable::Current() {
    engine::Runtime* rt = engine::Runtime::Current();
    // Tables are loaded from a content cache; with no runtime, or with another kind of loader, the
    // caller gets an unloaded table kept per thread.
    auto* cache = rt ? dynamic_cast<engine::ContentCache*>(&rt->loader()) : nullptr;
    if (!cache) {
        thread_local TextTable none;
        return none;
    }
    auto& module = rt->GetOrAddModule<TextTableModule>();
    if (!module.loaded) {
        // Set before the load, so a call back into Current() during it would not start a second
        // one. Files that failed are not tried again either.
        module.loaded = true;
        module.table.Load(*cache);
    }
    return module.table;
}

void TextTable::Load(const engine::ContentCache& cache) {
    for (int i = 0; i < SystemLanguageCount; ++i) {
        Language& l = _languages[i];
        l.readable = Read(cache, static_cast<SystemLanguage>(i), l.texts, l.problems);
    }
}

const std::string* TextTable::Find(const std::string& key, SystemLanguage language) const {
    const Texts& texts = TextsOf(language);
    const auto it = texts.find(key);
    // The pointer leads into the map, so it holds as long as the table keeps that entry.
    return it == texts.end() ? nullptr : &it->second;
}

const std::string* TextTable::Lookup(const std::string& key, SystemLanguage language,
                                     const std::string& reader) const {
    // Past this point each call logs an error line. When English itself was asked for, the second
    // search fails as well and the result is null.
    if (const std::string* words = Find(key, language)) return words;
    const std::string* english = Find(key, SystemLanguage::English);
    const auto& problems = Problems(language);
    engine::Debug::LogError(engine::Format(
        "{}: text \"{}\" is missing in {} ({}{}); {}", reader, key,
        Localization::LanguageName(language), FileOf(language),
        problems.empty() ? "" : ": " + problems.front().message,
        english ? "it shows the English text" : "English has none either, the text stays"));
    return english;
}

const TextTable::Texts& TextTable::TextsOf(SystemLanguage language) const {
    // A value outside the languages gets this empty map, so Find misses and Lookup goes on to
    // English.
    static const Texts none;
    const int index = static_cast<int>(language);
    return index >= 0 && index < SystemLanguageCount ? _languages[index].texts : none;
}

const std::vector<engine::ContentError>& TextTable::Problems(SystemLanguage language) const {
    static const std::vector<engine::ContentError> none;
    const int index = static_cast<int>(language);
    return index >= 0 && index < SystemLanguageCount ? _languages[index].problems : none;
}

std::string TextTable::KeyProblem(const std::string& key) {
    if (key.empty()) return "expected a text's key (\"menu.retry\"), found an empty one";
    if (key.size() > kMaxKeyBytes)
        return engine::Format("a key of {} bytes; a key is a short name, at most {}", key.size(),
                              kMaxKeyBytes);
    // True while the current part has no character yet. A dot met in that state, or the end of the
    // key, means an empty part: "menu..retry" stops at the second dot, and "menu." leaves the loop
    // with the flag set.
    bool partStart = true;
    for (char ch : key) {
        if (ch == '.') {
            if (partStart) break;
            partStart = true;
        } else if (IsKeyCharacter(ch)) {
            partStart = false;
        } else {
            return "a key is letters, digits, '_' and '-' in parts joined by dots; \"" + key +
                   "\" is not";
        }
    }
    if (partStart) return "a key has no empty part between its dots; \"" + key + "\" has";
    return {};
}

bool TextTable::Read(const engine::ContentCache& cache, SystemLanguage language, Texts& texts,
                     std::vector<engine::ContentError>& errors) {
    const std::string file = FileOf(language);
    const auto json = cache.ReadJson(file, errors);
    if (!json) return false;
    const engine::DataNode root(json.get(), "");
    if (!root.IsObject()) {
        errors.push_back(
            {file, "",
             "expected an object holding \"language\" and \"texts\", found " + root.KindName()});
        return false;
    }
    // Unknown fields and a wrong language name are reported without giving up: the texts are still
    // read and the result can be true.
    for (const std::string& field : root.Keys())
        if (field != "language" && field != "texts")
            errors.push_back({file, root.Get(field).path(),
                              "unknown field: a table holds \"language\" and \"texts\""});
    const char* name = Localization::LanguageName(language);
    const engine::DataNode named = root.Get("language");
    // The name catches a table saved under another language's file name, such as one naming itself
    // "日本語" in texts/ko.json.
    if (!named.IsString() || named.AsString() != name)
        errors.push_back({file, named.path(),
                          engine::Format("expected \"{}\", the language {} is for, found {}", name,
                                         file, named.KindName())});
    const engine::DataNode list = root.Get("texts");
    if (!list.IsObject()) {
        errors.push_back(
            {file, list.path(), "expected an object of key to text, found " + list.KindName()});
        return false;
    }
    for (const std::string& key : list.Keys()) {
        const engine::DataNode words = list.Get(key);
        // The key is judged first, so an entry adds at most one error here; a bad entry is left
        // out and its neighbours are kept.
        if (std::string problem = KeyProblem(key); !problem.empty())
            errors.push_back({file, words.path(), problem});
        else if (!words.IsString())
            errors.push_back({file, words.path(), "expected a text, found " + words.KindName()});
        else if (words.AsString().empty())
            errors.push_back({file, words.path(), "an empty text, which shows nothing"});
        else
            texts.emplace(key, words.AsString());
    }
    return true;
}

void TextTable::CheckKey(const engine::DataNode& n, engine::BindContext& c,
                         const std::string& key) {
    // A malformed key ends here with one error, rather than one more for each language that lacks
    // it.
    if (std::string problem = KeyProblem(key); !problem.empty()) return c.Error(n, problem);
    TextTable& table = Current();
    for (int i = 0; i < SystemLanguageCount; ++i) {
        const auto language = static_cast<SystemLanguage>(i);
        const Language& l = table._languages[i];
        // A table that gave nothing says why once per file, not once per key.
        if (!l.readable) {
            if (c.FirstTellingOf(FileOf(language)))
                for (const engine::ContentError& e : l.problems) c.errors().push_back(e);
            continue;
        }
        if (!l.texts.count(key))
            c.Error(n, engine::Format("text \"{}\" is missing in {} ({})", key,
                                      Localization::LanguageName(language), FileOf(language)));
    }
    // Noted even when some language lacks the text, so the tables that do have it are not told
    // that it is unused.
    table.NoteUsed(key);
}

namespace {

// What --check-content adds for the tables, once every scene, template and record has been
// bound: each table reads whole, and holds no text that nothing names (an error, since
// a text left behind goes on being translated for nothing).
void CheckTableFile(const engine::ContentCache& cache, const std::string& path,
                    std::vector<engine::ContentError>& errors) {
    // Built up as the loop runs and complete when no file name matched, the one case that reads
    // it.
    std::string tables;
    for (int i = 0; i < SystemLanguageCount; ++i) {
        const auto language = static_cast<SystemLanguage>(i);
        const std::string file = TextTable::FileOf(language);
        tables += (i ? ", " : "") + file;
        if (file != path) continue;
        // Read afresh into a local map, so that problems go to this check's errors; the bound
        // table is asked just which keys were used.
        TextTable::Texts texts;
        TextTable::Read(cache, language, texts, errors);
        const TextTable& bound = TextTable::Current();
        for (const auto& [key, words] : texts)
            if (!bound.IsUsed(key))
                errors.push_back(
                    {path, "/texts/" + key,
                     "text \"" + key + "\" is named by no scene, template or level record"});
        return;
    }
    errors.push_back({path, "", "not a language's table; the tables are " + tables});
}

// The comma expression registers the check during static initialization, then gives the constant
// its value.
const bool kTableCheckAdded =
    (engine::ContentCache::AddFolderCheck("texts", &CheckTableFile), true);

}  // namespace

}  // namespace Quillon::Dunmere
