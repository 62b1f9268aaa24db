/*
 * Loads small scenes under a stored language number and checks what the text, sprite, subtitle and
 * activation components show. The usual path is to store SystemLanguage in PlayerPrefs, load the
 * objects behind a settings provider, step the scene and read the components. A later language
 * change takes two moves: write the preference, then call the component's own refresh method. The
 * numbers 0 to 4 pick entries by place: English, Traditional Chinese, Simplified Chinese,
 * Japanese, Korean. Tests of bad data also count the errors in the scene log or those returned by
 * the loader.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/data/GameSettingsDataProvider.h"
#include "game/localization/UILevelSubtitledController.h"
#include "game/localization/UISpriteTranslator.h"
#include "game/localization/UITextTranslator.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/SmallScene.h"

using engine::PlayerPrefs;
using Region = engine::Text::FontRegion;
using namespace Quillon::Dunmere;

namespace {

// Ends in a comma because LoadIn appends the test's own objects straight after it. The settings
// asset it refers to is written by the fixture's constructor.
const char* kProvider = R"(
    {"name": "Settings", "components": [{"type": "GameSettingsDataProvider",
      "_gameSettingsData": {"asset": "assets/GameSettings.json"}}]},)";

// A button label whose Traditional Chinese entry asks for a bigger size, and
// whose Japanese entry was labelled Korean by mistake.
const char* kLabel = R"(
    {"name": "Label", "id": "label", "components": [
      {"type": "Text", "text": "Retry", "fontSize": 44},
      {"type": "UITextTranslator", "_text": {"ref": "label", "component": "Text"},
       "_textInfoList": [
         {"_language": "English", "_textContent": "Retry", "_fontSize": 0},
         {"_language": "繁體中文", "_textContent": "重來", "_fontSize": 60},
         {"_language": "简体中文", "_textContent": "重来", "_fontSize": 0},
         {"_language": "한국어", "_textContent": "リトライ", "_fontSize": 0},
         {"_language": "한국어", "_textContent": "다시 하기", "_fontSize": 0}]}]})";

// A note the game completes at run time, shown only once the level ends;
// its Traditional Chinese entry asks for a bigger size.
const char* kNote = R"(
    {"name": "Note", "id": "note", "active": false, "components": [
      {"type": "Text", "text": "", "fontSize": 40},
      {"type": "UITextTranslator", "_text": {"ref": "note", "component": "Text"},
       "_textInfoList": [
         {"_language": "English", "_textContent": "{more} more for {rank}: {more} to go"},
         {"_language": "繁體中文", "_textContent": "再 {more} 分可得 {rank}", "_fontSize": 48},
         {"_language": "简体中文", "_textContent": "再 {more} 分可得 {rank}"},
         {"_language": "日本語", "_textContent": "あと {more} 点で {rank}"},
         {"_language": "한국어", "_textContent": "{more}점 더 얻으면 {rank}"}]}]})";

// Fixture that owns the scene and writes the content files the tests refer to by path. The
// parameterized suites derive from it to reuse LoadIn and Text.
class TranslatorTest : public ::testing::Test {
protected:
    TranslatorTest() {
        scene.content.Write("assets/GameSettings.json", R"({"type": "GameSettingsDataHolder"})");
        // The two sprite files differ in name and shape, so a test can tell from the sprite's name
        // which entry was picked.
        scene.content.Write("sprites/En.shape.json", R"({"shape": "Circle"})");
        scene.content.Write("sprites/Ja.shape.json", R"({"shape": "Rectangle"})");
        // The subtitles stand in the same order as the language numbers. Places 1 and 2 hold the
        // same word, so the text alone can't tell Traditional from Simplified Chinese.
        scene.content.Write("assets/L01S01.json", R"({"type": "LevelDataHolder",
            "SceneName": "L01S01", "LevelSubtitledList": ["First Light", "初光", "初光",
            "はじまりの光", "첫 빛"]})");
    }
    // Stores the language before loading, so the components already find it when they first write
    // their content. The ASSERT leaves only this helper when a load fails; the calling test
    // carries on.
    void LoadIn(int language, const std::string& objects) {
        PlayerPrefs::SetInt("SystemLanguage", language);
        ASSERT_TRUE(scene.Load(std::string(kProvider) + objects));
        scene.Step();
    }
    // Looks an object up by its name, not its id: "Label" finds it, while "label" is the id that
    // references inside the scene use.
    engine::Text* Text(const char* name) { return scene.Get<engine::Text>(name); }
    // Changes the language of a running scene. It reaches only the object named Label, so tests
    // with other objects store the preference and refresh their own component.
    void Refresh(int language) {
        PlayerPrefs::SetInt("SystemLanguage", language);
        scene.Get<UITextTranslator>("Label")->RefreshText();
    }

    // Constructed before the constructor's body runs, although it is declared below it, so the
    // content writes there already have a scene to go to.
    testing_support::SmallScene scene{"translators"};
};

// Goes from English to Traditional Chinese to Japanese on one label, so a size left over from the
// entry before would show.
TEST_F(TranslatorTest, ALanguagesOwnSizeAppliesAndZeroGoesBackToTheAuthoredSize) {
    LoadIn(0, kLabel);
    EXPECT_EQ(Text("Label")->text(), "Retry");
    Refresh(1);
    EXPECT_EQ(Text("Label")->text(), "重來");
    EXPECT_EQ(Text("Label")->fontSize(), 60);
    Refresh(3);
    // The Japanese entry has size 0, which stands for the authored 44. Taking 0 literally, or
    // keeping the 60 from the step before, would fail here.
    EXPECT_EQ(Text("Label")->fontSize(), 44);
    // The entry in place 3 is labelled Korean, yet the language reported is Japanese: it comes
    // from the stored number.
    EXPECT_EQ(scene.Get<UITextTranslator>("Label")->CurrentLanguage(), SystemLanguage::日本語);
    EXPECT_EQ(scene.log.ErrorCount(), 0);
}

// Places 3 and 4 both carry the Korean label. A search by label would give both languages the same
// entry, while picking by place gives 3 the Japanese text and 4 the Korean one.
TEST_F(TranslatorTest, AnEntryServesTheLanguageOfItsPlaceNotOfItsLabel) {
    LoadIn(3, kLabel);
    EXPECT_EQ(Text("Label")->text(), "リトライ");
    Refresh(4);
    EXPECT_EQ(Text("Label")->text(), "다시 하기");
}

// Pairs a stored language number with the font region expected once the label has loaded.
struct RegionCase {
    const char* name;
    int language;
    Region region;
};

// TranslatorTest is a plain fixture without parameters, so the parameter interface is mixed in
// here and TEST_P can call GetParam.
class TranslatorRegionTest : public TranslatorTest,
                             public ::testing::WithParamInterface<RegionCase> {};

TEST_P(TranslatorRegionTest, EachLanguageIsDrawnInItsRegionalFace) {
    LoadIn(GetParam().language, kLabel);
    EXPECT_EQ(Text("Label")->fontRegion(), GetParam().region);
}

// Covers the whole range 0 to 4. English expects Auto, since the label sets no region of its own
// and the translator leaves that as it is.
INSTANTIATE_TEST_SUITE_P(
    Languages, TranslatorRegionTest,
    ::testing::Values(RegionCase{"EnglishKeepsTheAuthoredFace", 0, Region::Auto},
                      RegionCase{"TraditionalChinese", 1, Region::TraditionalChinese},
                      RegionCase{"SimplifiedChinese", 2, Region::SimplifiedChinese},
                      RegionCase{"Japanese", 3, Region::Japanese},
                      RegionCase{"Korean", 4, Region::Korean}),
    testing_support::CaseName());

// 12 lies outside 0 to 4, so the label falls back to the English entry. The total count and the
// count by message are both 1, which shows that the single error is the one about the stored
// number.
TEST_F(TranslatorTest, ADamagedStoredLanguageReadsAsEnglishWithOneError) {
    LoadIn(12, kLabel);
    EXPECT_EQ(Text("Label")->text(), "Retry");
    EXPECT_EQ(scene.log.ErrorCount(), 1);
    EXPECT_EQ(testing_support::ErrorsMentioning(scene.log, "Stored SystemLanguage 12"), 1);
}

TEST_F(TranslatorTest, WithoutASettingsProviderTextsStayEnglishAndSaySo) {
    // Korean is stored on purpose: if the translator read the preference without a provider, the
    // label would turn Korean instead of staying "Retry". LoadIn can't be used here because it
    // puts the provider in front.
    PlayerPrefs::SetInt("SystemLanguage", 4);
    ASSERT_TRUE(scene.Load(kLabel));
    scene.Step();
    EXPECT_EQ(Text("Label")->text(), "Retry");
    EXPECT_EQ(testing_support::ErrorsMentioning(scene.log, "no GameSettingsDataProvider"), 1);
}

// The loader refuses a short list that is written down, not one left out.
TEST_F(TranslatorTest, ATranslatorWithoutEntriesLeavesItsTextWithOneError) {
    // The authored "?" matches no translation, so a write by the translator would be noticed.
    LoadIn(4, R"({"name": "Short", "id": "s", "components": [{"type": "Text", "text": "?"},
        {"type": "UITextTranslator", "_text": {"ref": "s", "component": "Text"}}]})");
    EXPECT_EQ(testing_support::ErrorsMentioning(scene.log, "has 0 per-language entries"), 1)
        << "an empty list leaves the text as it is";
    EXPECT_EQ(Text("Short")->text(), "?");
}

TEST_F(TranslatorTest, AShortListIsAContentErrorNamingFileAndPointer) {
    // Written as a scene file and loaded through the runtime, because this test needs the loader's
    // list of errors with file and path, not just a failed load.
    scene.content.Write("scenes/S.json", R"({"objects": [{"name": "L", "id": "l", "components": [
        {"type": "Text"}, {"type": "UITextTranslator", "_text": {"ref": "l", "component": "Text"},
         "_textInfoList": [{"_textContent": "Retry"}, {"_textContent": "重來"}]}]}]})");
    std::vector<engine::ContentError> errors;
    EXPECT_FALSE(scene.rt.LoadSceneNow("S", &errors));
    // Stops the test when the count is wrong, since the lines below index errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "scenes/S.json");
    // Component 1 is the translator, as Text is component 0. The path ends at the list itself
    // because the fault is its length, not one of its entries.
    EXPECT_EQ(errors[0].path, "/objects/0/components/1/_textInfoList");
    EXPECT_NE(errors[0].message.find("at least 5 entries (one per language), found 2"),
              std::string::npos)
        << errors[0].message;
}

struct MatchCase {
    const char* name;
    int language;
    bool shown;
};

class UIActivateByLanguageTest : public TranslatorTest,
                                 public ::testing::WithParamInterface<MatchCase> {};

// The two objects start in opposite states: the note is active by default and the badge is not.
// Korean therefore has to turn the badge on and the other languages have to turn the note off, so
// a switch that does nothing fails in every case.
TEST_P(UIActivateByLanguageTest, KoreanOnlyObjectsShowForKoreanAlone) {
    LoadIn(GetParam().language, R"(
        {"name": "KoreanNote", "id": "note"},
        {"name": "KoreanBadge", "id": "badge", "active": false},
        {"name": "Switch", "components": [{"type": "UIActivateByLanguage",
          "_matchedLanguage": "한국어", "_objectList": [{"ref": "note"}, {"ref": "badge"}]}]})");
    EXPECT_EQ(scene.Find("KoreanNote")->activeSelf(), GetParam().shown);
    EXPECT_EQ(scene.Find("KoreanBadge")->activeSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Languages, UIActivateByLanguageTest,
                         ::testing::Values(MatchCase{"Korean", 4, true},
                                           MatchCase{"English", 0, false},
                                           MatchCase{"TraditionalChinese", 1, false},
                                           MatchCase{"SimplifiedChinese", 2, false},
                                           MatchCase{"Japanese", 3, false}),
                         testing_support::CaseName());

// Only place 3 names the Ja shape, so moving from language 0 to 3 must change the sprite.
TEST_F(TranslatorTest, SpritesFollowTheLanguageWhenRefreshed) {
    LoadIn(0, R"({"name": "Badge", "id": "b", "components": [{"type": "SpriteRenderer"},
        {"type": "UISpriteTranslator", "_spriteRenderer": {"ref": "b", "component": "SpriteRenderer"},
         "_spriteList": ["sprites/En.shape.json", "sprites/En.shape.json", "sprites/En.shape.json",
                         "sprites/Ja.shape.json", "sprites/En.shape.json"]}]})");
    auto* renderer = scene.Get<engine::SpriteRenderer>("Badge");
    EXPECT_NE(renderer->sprite()->name().find("En.shape"), std::string::npos);
    PlayerPrefs::SetInt("SystemLanguage", 3);
    // Storing the language does not change the sprite by itself; this call reads the preference
    // again and puts the new sprite on the same renderer.
    scene.rt.activeScene().Find("Badge")->GetComponent<UISpriteTranslator>()->RefreshSprite();
    EXPECT_NE(renderer->sprite()->name().find("Ja.shape"), std::string::npos);
}

const char* kSubtitle = R"(
    {"name": "Subtitle", "id": "sub", "components": [{"type": "Text", "text": ""},
      {"type": "UILevelSubtitledController", "_levelData": {"asset": "assets/%s.json"},
       "_levelSubtitled": {"ref": "sub", "component": "Text"}}]})";

// Puts the asset name in place of the two characters "%s", so "L01S01" gives assets/L01S01.json.
// The template must contain the mark: without it find returns npos and replace throws.
std::string SubtitleOf(const char* asset) {
    std::string s = kSubtitle;
    s.replace(s.find("%s"), 2, asset);
    return s;
}

TEST_F(TranslatorTest, TheLevelSubtitleFollowsALanguageChangeOnRefresh) {
    LoadIn(0, SubtitleOf("L01S01"));
    EXPECT_EQ(Text("Subtitle")->text(), "First Light");
    PlayerPrefs::SetInt("SystemLanguage", 2);
    scene.Get<UILevelSubtitledController>("Subtitle")->RefreshText();
    EXPECT_EQ(Text("Subtitle")->text(), "初光");
    // The region settles which entry's language was used, since places 1 and 2 share the same
    // subtitle.
    EXPECT_EQ(Text("Subtitle")->fontRegion(), Region::SimplifiedChinese);
    EXPECT_EQ(scene.log.ErrorCount(), 0);
}

TEST_F(TranslatorTest, ASubtitleListCutShortAtRunTimeShowsEnglishAndNamesTheLevel) {
    LoadIn(0, SubtitleOf("L01S01"));
    auto* controller = scene.Get<UILevelSubtitledController>("Subtitle");
    // Cut after loading, on the data the controller holds. Entries 0 and 1 remain, so language 3
    // has no entry and the refresh falls back to entry 0, "First Light".
    controller->LevelData()->LevelSubtitledList.resize(2);
    PlayerPrefs::SetInt("SystemLanguage", 3);
    controller->RefreshText();
    EXPECT_EQ(Text("Subtitle")->text(), "First Light");
    EXPECT_EQ(scene.log.ErrorCount(), 1);
    EXPECT_EQ(testing_support::ErrorsMentioning(scene.log, "L01S01 LevelSubtitledList"), 1);
}

// Follows one set of arguments through three moments: given while the note is inactive, written
// when it shows, and used again after a language change.
TEST_F(TranslatorTest, ArgumentsFillEveryMarkBeforeTheTextShowsAndAcrossALanguageChange) {
    LoadIn(0, kNote);
    auto* note = scene.Get<UITextTranslator>("Note");
    // Names are given without braces. {more} stands twice in the English entry and both places
    // must be filled.
    note->SetArguments({{"more", "25"}, {"rank", "S"}});
    EXPECT_EQ(Text("Note")->text(), "") << "a text not shown yet is written when it shows";
    scene.Find("Note")->SetActive(true);
    scene.Step();
    EXPECT_EQ(Text("Note")->text(), "25 more for S: 25 to go");
    EXPECT_EQ(Text("Note")->fontSize(), 40) << "the authored size survives the early arguments";
    PlayerPrefs::SetInt("SystemLanguage", 1);
    // No new arguments are passed, so 25 and S have to come from those the translator kept.
    note->RefreshText();
    EXPECT_EQ(Text("Note")->text(), "再 25 分可得 S");
    EXPECT_EQ(Text("Note")->fontSize(), 48);
    note->SetArguments({{"more", "5"}, {"rank", "A"}});
    EXPECT_EQ(Text("Note")->text(), "再 5 分可得 A") << "a shown text is written again at once";
    EXPECT_EQ(scene.log.ErrorCount(), 0);
}

// Filled-in text must not be searched again. Here {more} becomes two copies of itself, so a loop
// that replaces until no mark is left would keep growing the text and not end.
TEST_F(TranslatorTest, AnArgumentHoldingItsOwnMarkIsWrittenOnceNotForever) {
    LoadIn(0, kNote);
    scene.Find("Note")->SetActive(true);
    scene.Step();
    scene.Get<UITextTranslator>("Note")->SetArguments({{"more", "{more}{more}"}, {"rank", "{"}});
    EXPECT_EQ(Text("Note")->text(), "{more}{more} more for {: {more}{more} to go");
}

}  // namespace
