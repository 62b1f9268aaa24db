// Every text a player can see in the shipped game, walked in every language:
// each has its five translations (or is a number, a level's subtitle, a text
// shown for one language only, or a language's own name), each translation is
// written in its language's script, drawn by its face, and fits its box. The
// walk is made again on the web build's cuts of the font.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentCache.h"
#include "engine/render/FontFaces.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/data/GameSettingsDataProvider.h"
#include "game/data/LevelDataHolderList.h"
#include "game/localization/Localization.h"
#include "game/localization/UIActivateByLanguage.h"
#include "game/localization/UILevelSubtitledController.h"
#include "game/localization/UITextTranslator.h"
#include "game/title/TitleCore.h"
#include "game/ui/hud/UIHudCounter.h"
#include "support/ShippedTrees.h"
#include "support/TestContent.h"
#include "support/TestFolder.h"
#include "support/UiScene.h"
#include "support/WebFonts.h"

using engine::GameObject;
using engine::Text;
using Region = engine::Text::FontRegion;
using namespace Quillon::Dunmere;

namespace {

constexpr const char* kLanguageNames[] = {"English", "繁體中文", "简体中文", "日本語", "한국어"};
// Layout may round a glyph's advance up by a pixel here and there.
constexpr float kFitSlack = 2.0f;

bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) ||
           (c >= 0x3130 && c <= 0x318F);
}
bool IsKana(char32_t c) {
    return c >= 0x3040 && c <= 0x30FF;
}
bool IsHan(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF);
}

// Empty when `words` are written in `language`'s script, else what is wrong.
std::string ScriptProblem(SystemLanguage language, const std::u32string& words) {
    const bool hangul = std::any_of(words.begin(), words.end(), IsHangul);
    const bool kana = std::any_of(words.begin(), words.end(), IsKana);
    const bool han = std::any_of(words.begin(), words.end(), IsHan);
    switch (language) {
        case SystemLanguage::English:
            return hangul || kana || han ? "English with CJK characters" : "";
        case SystemLanguage::繁體中文:
        case SystemLanguage::简体中文:
            return !han || kana || hangul ? "Chinese without Han characters, or with kana or Hangul"
                                          : "";
        case SystemLanguage::日本語:
            return !(kana || han) || hangul ? "Japanese without kana or kanji" : "";
        case SystemLanguage::한국어:
            return !hangul ? "Korean without Hangul" : "";
    }
    return "no such language";
}

// Set while a walk checks only what shows before a CJK language is chosen: the
// English words, and each language's own name on the title's language menu.
bool gBeforeLanguageChoice = false;

// The words with what the game fills in at run time ("{more}" points, a
// "{rank}" letter) measured as three digits, wider than any it writes there.
std::string AsShown(std::string words) {
    for (size_t open = words.find('{'); open != std::string::npos; open = words.find('{', open)) {
        const size_t close = words.find('}', open);
        if (close == std::string::npos) break;
        words.replace(open, close - open + 1, "000");
    }
    return words;
}

// One text of the content: where it is and the box it is drawn in.
struct Place {
    std::string where;
    const Text* text;
    engine::Rect box;
};

// Checks one language's words for `place`, drawn in `region` at `fontSize`.
void CheckWords(const Place& place, SystemLanguage language, const std::string& words,
                Region region, int fontSize) {
    const char* name = kLanguageNames[static_cast<int>(language)];
    if (gBeforeLanguageChoice && language != SystemLanguage::English && words != name) return;
    const std::string at = place.where + " [" + name + "]";
    if (words.empty()) return ADD_FAILURE() << at << ": no text";
    const std::u32string chars = engine::DecodeUtf8(words);
    const std::string script = ScriptProblem(language, chars);
    EXPECT_TRUE(script.empty()) << at << ": \"" << words << "\" is " << script;
    Text probe;
    probe.SetText(words);
    probe.SetFontRegion(region);
    const Region face = probe.ResolvedRegion();
    for (char32_t ch : chars) {
        if (ch == U'\n') continue;
        EXPECT_TRUE(engine::Fonts::HasGlyph(face, ch))
            << at << ": U+" << std::hex << static_cast<uint32_t>(ch) << " in \"" << words
            << "\" has no glyph in its face";
    }
    if (place.box.width <= 0) return;
    const auto block = engine::Fonts::Layout(AsShown(words), face, fontSize, place.box.width,
                                             place.text->wrap(), place.text->lineSpacing());
    EXPECT_LE(block.width, place.box.width + kFitSlack)
        << at << ": \"" << words << "\" is wider than its box";
    EXPECT_LE(block.height, place.box.height + kFitSlack)
        << at << ": \"" << words << "\" takes " << block.lines.size() << " lines, more than its "
        << place.box.height << "-unit box holds";
}

// A text named by key has its words in the language tables; one still written in the
// template has them in its list, which must then be whole and in the languages' order.
void CheckTranslator(const Place& place, const UITextTranslator& translator) {
    const auto& entries = translator.TextInfoList();
    if (translator.Key().empty() || !entries.empty()) {
        ASSERT_GE(entries.size(), 5u) << place.where << ": fewer than five translations";
        for (int i = 0; i < SystemLanguageCount; ++i)
            EXPECT_EQ(entries[static_cast<size_t>(i)].Language(), static_cast<SystemLanguage>(i))
                << place.where << ": entry " << i << "'s label";
    }
    for (int i = 0; i < SystemLanguageCount; ++i) {
        const auto language = static_cast<SystemLanguage>(i);
        const std::string* words = translator.WordsFor(language);
        if (!words) {
            ADD_FAILURE() << place.where << " [" << kLanguageNames[i] << "]: no text for \""
                          << translator.Key() << "\"";
            continue;
        }
        const int own = translator.FontSizeFor(language);
        CheckWords(place, language, *words,
                   Localization::RegionOf(language, place.text->fontRegion()),
                   own != 0 ? own : place.text->fontSize());
    }
}

void CheckSubtitleList(const Place& place, const LevelDataHolder& level) {
    const std::string where = place.where + " (" + level.SceneName + " subtitle)";
    for (int i = 0; i < SystemLanguageCount; ++i) {
        const auto language = static_cast<SystemLanguage>(i);
        const std::string* words = UILevelSubtitledController::WordsFor(level, language);
        if (!words) {
            ADD_FAILURE() << where << " [" << kLanguageNames[i] << "]: no subtitle";
            continue;
        }
        CheckWords({where, place.text, place.box}, language, *words,
                   Localization::RegionOf(language, place.text->fontRegion()),
                   place.text->fontSize());
    }
}

// How the texts of one tree are put into a language, by who does it.
struct Writers {
    std::map<const Text*, const UITextTranslator*> translators;
    std::map<const Text*, const UILevelSubtitledController*> subtitles;
    std::map<const Text*, SystemLanguage> singleLanguage;
    std::vector<const Text*> counted;
};

void MarkSingleLanguage(Writers& w, GameObject* root, SystemLanguage language) {
    if (!root) return;
    for (Text* t : root->GetComponentsInChildren<Text>(true)) w.singleLanguage[t] = language;
}

Writers FindWriters(const std::vector<GameObject*>& objects) {
    Writers w;
    for (GameObject* o : objects) {
        for (auto* c : o->GetComponents<UITextTranslator>())
            if (c->TranslatedText()) w.translators[c->TranslatedText()] = c;
        for (auto* c : o->GetComponents<UILevelSubtitledController>())
            if (c->LevelSubtitled()) w.subtitles[c->LevelSubtitled()] = c;
        for (auto* c : o->GetComponents<UIHudCounter>())
            if (c->CountedText()) w.counted.push_back(c->CountedText());
        for (auto* c : o->GetComponents<TitleCore>())
            for (int i = 1; i < SystemLanguageCount; ++i)
                MarkSingleLanguage(w, c->Subtitle(static_cast<SystemLanguage>(i)),
                                   static_cast<SystemLanguage>(i));
        for (auto* c : o->GetComponents<UIActivateByLanguage>())
            for (const auto& shown : c->ObjectList())
                MarkSingleLanguage(w, shown.Get(), c->MatchedLanguage());
    }
    return w;
}

// The language `words` name, when they are a language's own name.
int AutonymOf(const std::string& words) {
    for (int i = 0; i < SystemLanguageCount; ++i)
        if (words == kLanguageNames[i]) return i;
    return -1;
}

// The catalogue's records, for subtitles whose level is given at run time.
using Catalogue = std::vector<const LevelDataHolder*>;

void CheckText(const Place& place, const Writers& w, const Catalogue& catalogue) {
    const Text& text = *place.text;
    const auto translator = w.translators.find(&text);
    const bool untranslated =
        translator == w.translators.end() ||
        (translator->second->TextInfoList().empty() && translator->second->Key().empty());
    // A blank the game writes at run time (a level's number) or the placing file fills.
    if (text.text().empty() && untranslated) return;
    if (translator != w.translators.end()) return CheckTranslator(place, *translator->second);
    if (std::count(w.counted.begin(), w.counted.end(), &text)) return;
    if (auto it = w.subtitles.find(&text); it != w.subtitles.end()) {
        if (const LevelDataHolder* level = it->second->LevelData())
            return CheckSubtitleList(place, *level);
        for (const LevelDataHolder* level : catalogue) CheckSubtitleList(place, *level);
        return;
    }
    if (auto it = w.singleLanguage.find(&text); it != w.singleLanguage.end()) {
        EXPECT_EQ(text.fontRegion(), Localization::RegionOf(it->second, text.fontRegion()))
            << place.where << ": not drawn in its language's face";
        return CheckWords(place, it->second, text.text(), text.fontRegion(), text.fontSize());
    }
    if (int language = AutonymOf(text.text()); language >= 0) {
        const auto lang = static_cast<SystemLanguage>(language);
        EXPECT_EQ(text.fontRegion(), Localization::RegionOf(lang, text.fontRegion()))
            << place.where << ": a language's name drawn in another language's face";
        return CheckWords(place, lang, text.text(), text.fontRegion(), text.fontSize());
    }
    ADD_FAILURE() << place.where << ": \"" << text.text() << "\" has no translations";
}

std::string PathOf(const GameObject& o) {
    const engine::Transform* parent = o.transform().parent();
    return parent ? PathOf(parent->gameObject()) + "/" + o.name() : o.name();
}

using Tree = testing_support::ShippedTree;

// Checks every text of `tree`; returns how many there were.
int CheckTree(const Tree& tree, const Catalogue& catalogue = {}) {
    std::vector<GameObject*> objects;
    for (const auto& o : tree.objects) objects.push_back(o.get());
    const Writers writers = FindWriters(objects);
    int texts = 0;
    for (GameObject* o : objects)
        for (Text* t : o->GetComponents<Text>()) {
            engine::RectTransform* rect = t->rectTransform();
            CheckText({tree.file + ": " + PathOf(*o), t, rect ? rect->rect() : engine::Rect{}},
                      writers, catalogue);
            ++texts;
        }
    const bool localized = !writers.translators.empty() || !writers.subtitles.empty();
    const bool provided = std::any_of(objects.begin(), objects.end(), [](GameObject* o) {
        return o->GetComponent<GameSettingsDataProvider>() != nullptr;
    });
    if (tree.scene && localized) {
        EXPECT_TRUE(provided) << tree.file << " has translated texts but no "
                              << "GameSettingsDataProvider to take the language from";
    }
    return texts;
}

class LocalizedContentTest : public ::testing::Test {
protected:
    LocalizedContentTest() { EXPECT_TRUE(cache.LoadProject().empty()); }
    Catalogue Records() {
        std::vector<engine::ContentError> errors;
        auto* list = dynamic_cast<LevelDataHolderList*>(
            cache.LoadAsset("resources/DatasheetAsset/LevelData/LevelDataList.json", errors));
        Catalogue records;
        for (int i = 0; list && i < list->Count(); ++i)
            if (LevelDataHolder* level = list->At(i)) records.push_back(level);
        return records;
    }

    engine::Runtime rt;
    testing_support::ScopedScreen screen{1080, 1920};
    engine::ContentCache& cache = engine::ContentCache::Of(rt);
};

TEST_F(LocalizedContentTest, EveryShippedTextReadsInEveryLanguage) {
    ASSERT_TRUE(engine::Fonts::Available()) << "fonts-noto-cjk must be installed";
    const Catalogue catalogue = Records();
    ASSERT_FALSE(catalogue.empty());
    int texts = 0;
    for (const Tree& tree : testing_support::BuildShippedTrees(cache))
        texts += CheckTree(tree, catalogue);
    EXPECT_GT(texts, 0);
}

// The same walk with the fonts the web build draws from, cut from the font by
// tools/web/subset-fonts: every text from its face's file, and all that shows
// before a CJK language is chosen from base.otf alone, asking for no face file.
class WebFontsContentTest : public LocalizedContentTest {
protected:
    void SetUp() override {
        testing_support::CutFonts(DUNMERE_CONTENT_DIR, cut);
        ASSERT_FALSE(HasFailure());
        engine::FontFaces::Get().SetFetchHook(
            [this](int face, const std::string&) { asked.push_back(face); });
    }
    void TearDown() override {
        gBeforeLanguageChoice = false;
        engine::FontFaces::Get().SetFetchHook({});
        engine::FontFaces::Get().UseCollection();
    }
    // Draws from a folder holding these of the cut's files.
    void UseCut(std::vector<std::string> files) {
        for (const std::string& file : files)
            std::filesystem::copy_file(cut + "/" + file, folder.File(file));
        engine::FontFaces::Get().UseFaceFolder(folder.Path());
    }
    int CheckEveryTree() {
        const Catalogue catalogue = Records();
        int texts = 0;
        for (const Tree& tree : testing_support::BuildShippedTrees(cache))
            texts += CheckTree(tree, catalogue);
        return texts;
    }

    std::string cut = testing_support::FreshDir("web-fonts-cut").string();
    testing_support::TestFolder folder;
    std::vector<int> asked;
};

TEST_F(WebFontsContentTest, EveryShippedTextReadsFromItsFacesFile) {
    UseCut({"base.otf", "face0.otf", "face1.otf", "face2.otf", "face3.otf"});
    EXPECT_GT(CheckEveryTree(), 0);
    EXPECT_TRUE(asked.empty()) << "every face file was there";
}

TEST_F(WebFontsContentTest, EnglishPlayAndTheLanguageMenuReadFromBaseAlone) {
    UseCut({"base.otf"});
    gBeforeLanguageChoice = true;
    EXPECT_GT(CheckEveryTree(), 0);
    EXPECT_TRUE(asked.empty()) << "asked for face " << asked.front()
                               << " before any CJK language was chosen";
}

// The walk itself, on a scene with the mistakes it is there to catch.
TEST(LocalizedContentWalkTest, FindsAnUntranslatedTextAWrongScriptAMissingGlyphAndAnOverflow) {
    ASSERT_TRUE(engine::Fonts::Available());
    testing_support::ScopedScreen screen(1080, 1920);
    testing_support::TempContent content("localized-walk");
    content.Write("project.json", R"({"scenes": ["S"]})");
    content.Write("scenes/S.json", R"({"objects": [{"name": "Canvas", "components": [
        {"type": "RectTransform"}, {"type": "Canvas"}, {"type": "CanvasScaler"}], "children": [
        {"name": "Plain", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Hi"}]},
        {"name": "Label", "id": "l", "components": [{"type": "RectTransform", "sizeDelta": [300, 60]},
         {"type": "Text", "text": "Go", "fontSize": 40},
         {"type": "UITextTranslator", "_text": {"ref": "l", "component": "Text"}, "_textInfoList": [
           {"_language": "English", "_textContent": "Go"},
           {"_language": "繁體中文", "_textContent": "出發"},
           {"_language": "简体中文", "_textContent": "出发😀"},
           {"_language": "日本語", "_textContent": "しゅっぱつ、しゅっぱつ、しゅっぱつ"},
           {"_language": "한국어", "_textContent": "Go"}]}]}]}]})");
    engine::Runtime rt({.contentRoot = content.Root()});
    auto& cache = engine::ContentCache::Of(rt);
    ASSERT_TRUE(cache.LoadProject().empty());
    std::vector<engine::ContentError> errors;
    Tree tree{"scenes/S.json", true, cache.BuildScene("S", errors)};
    ASSERT_TRUE(errors.empty());
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        CheckTree(tree);
    }
    std::string all;
    for (int i = 0; i < failures.size(); ++i) all += failures.GetTestPartResult(i).message();
    for (const char* expected :
         {"Canvas/Plain: \"Hi\" has no translations", "[한국어]: \"Go\" is Korean without Hangul",
          "U+1f600", "more than its 60-unit box holds", "no GameSettingsDataProvider"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << " in:\n" << all;
}

TEST_F(LocalizedContentTest, EveryLevelOfTheCatalogueHasItsSubtitleInEveryLanguage) {
    const Catalogue catalogue = Records();
    ASSERT_FALSE(catalogue.empty());
    Text unplaced;
    for (const LevelDataHolder* level : catalogue)
        CheckSubtitleList({"LevelDataList", &unplaced, {}}, *level);
}

}  // namespace
