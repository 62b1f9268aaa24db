// The shipped main menu's settings panel and the about panel behind it, as a
// player reaches them: through the gear and the About entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentCache.h"
#include "engine/platform/Presentation.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/common/UIToggleSwitch.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/ScopedPrefs.h"
#include "support/UiScene.h"

namespace {

// A fixed step makes waits countable: 60 frames are one second of game time.
constexpr float kDt = 1.0f / 60.0f;

// The version project() names at the top of the build.
std::string ProjectVersion() {
    // The build file lies one folder above the content directory.
    std::ifstream in(std::filesystem::path(DUNMERE_CONTENT_DIR).parent_path() / "CMakeLists.txt");
    const std::string text(std::istreambuf_iterator<char>(in), {});
    std::smatch m;
    // The [^)]* keeps the match inside the parentheses of project(), across line breaks too, so a
    // VERSION in a later command is not taken. "project(Game VERSION 1.2.3" gives "1.2.3"; an
    // unreadable file or no match gives an empty string.
    return std::regex_search(text, m, std::regex(R"(project\([^)]*VERSION ([0-9.]+))")) ? m[1].str()
                                                                                        : "";
}

class ShippedSettingsMenuTest : public ::testing::Test {
protected:
    ShippedSettingsMenuTest() {
        engine::Debug::SetConsoleEcho(false);
        engine::ContentCache::Of(rt).AddResourceFolder(std::string(DUNMERE_GENERATED_DIR) +
                                                       "/resources");
        engine::InstallPresentation(rt);
    }

    // Kept out of the constructor so that a test can store preferences first, for the scene to
    // find when it loads.
    void Load() {
        ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
        Step();
    }
    void Step(int frames = 1) { rt.RunFrames(frames, kDt); }
    engine::GameObject* Find(const std::string& name) { return rt.activeScene().Find(name); }
    // The object at `path` ("Window/LanguageRow/LanguageName") below `root`.
    engine::GameObject* At(const std::string& root, const std::string& path) {
        // The root must exist, since it is dereferenced here; a test that wants a clear failure
        // for the path checks the result itself.
        return testing_support::FindAtPath(Find(root)->transform(), path);
    }
    void Press(engine::GameObject* button) {
        // A failed assertion leaves only this helper: the failure is recorded and the null is not
        // followed, but the calling test goes on.
        ASSERT_NE(button, nullptr);
        button->GetComponent<engine::Button>()->Press();
    }
    // Steps frame by frame until the animator is in the state, for one second at most by default.
    // The state is looked at before each step, so a panel already there costs no frame, and it is
    // read again at the end to tell arrival from running out of frames.
    bool RestsIn(const std::string& panel, const char* state, int maxFrames = 60) {
        auto* animator = Find(panel)->GetComponent<engine::Animator>();
        for (int i = 0; i < maxFrames && !animator->GetCurrentAnimatorStateInfo(0).IsName(state);
             ++i)
            Step();
        return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    // Goes through the gear and waits for the opening animation to end, so that what follows works
    // on a panel at rest.
    void OpenSettings() {
        Press(At("MenuCanvas", "Header/SettingsButton"));
        ASSERT_TRUE(RestsIn("SettingsMenu", "SettingsMenu_Standby"));
    }

    // The order of these members matters: the runtime is built last and destroyed first, so the
    // screen size, the preferences and the log capture are in place for its whole life.
    testing_support::ScopedScreen screen{1080, 1920};
    testing_support::ScopedPrefs prefs;
    engine::LogCapture log;
    engine::Runtime rt;
};

TEST_F(ShippedSettingsMenuTest, TheAboutPanelNamesTheBuildsVersionOverTheSettings) {
    Load();
    OpenSettings();
    Press(At("SettingsMenu", "Window/AboutEntry"));
    ASSERT_TRUE(RestsIn("AboutMenu", "TempAboutMenu_Standby"));
    // Without this, a version that could not be read would make the comparison below expect a bare
    // "v".
    ASSERT_FALSE(ProjectVersion().empty());
    EXPECT_EQ(At("AboutMenu", "Window/Version")->GetComponent<engine::Text>()->text(),
              "v" + ProjectVersion());
    // The about panel opens on top and must not close the settings.
    EXPECT_TRUE(Find("SettingsMenu")->activeSelf()) << "beneath, to come back to";
    EXPECT_EQ(log.ErrorCount(), 0);
}

// Each row, button and link of the panel has its own place: one that slides under
// another (a new row over Tutorial) cannot be read or pressed.
TEST_F(ShippedSettingsMenuTest, NoPartOfTheWindowLiesOverAnother) {
    Load();
    OpenSettings();
    engine::Transform& window = At("SettingsMenu", "Window")->transform();
    std::vector<std::pair<std::string, engine::Rect>> parts;
    for (int i = 0; i < window.childCount(); ++i) {
        engine::GameObject& part = window.GetChild(i)->gameObject();
        auto* rect = part.GetComponent<engine::RectTransform>();
        // Hidden parts cannot cover anything, and a part without a rectangle has no place to
        // compare.
        if (!part.activeSelf() || !rect) continue;
        parts.emplace_back(part.name(), rect->ScreenRect());
    }
    // A floor on the number of parts, so that the pair check cannot pass merely because little was
    // collected.
    ASSERT_GE(parts.size(), 8u);
    // The inner loop starts after i, so each pair is compared once and no part is compared with
    // itself.
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j) {
            const engine::Rect& a = parts[i].second;
            const engine::Rect& b = parts[j].second;
            // Two rectangles overlap only when they do so on both axes. The comparisons are
            // strict, so parts that merely touch are fine: one ending at y = 100 and the next
            // starting at 100 do not overlap.
            const bool overlap = a.xMin() < b.xMax() && b.xMin() < a.xMax() &&
                                 a.yMin() < b.yMax() && b.yMin() < a.yMax();
            EXPECT_FALSE(overlap) << parts[i].first << " lies over " << parts[j].first;
        }
}

TEST_F(ShippedSettingsMenuTest, TheLanguageShowsInItsOwnScriptAndFace) {
    // Stored before the scene loads, so the panel opens on language 2; one press of the previous
    // button then leads to 1.
    engine::PlayerPrefs::SetInt("SystemLanguage", 2);
    Load();
    OpenSettings();
    const auto* name =
        At("SettingsMenu", "Window/LanguageRow/LanguageName")->GetComponent<engine::Text>();
    EXPECT_EQ(name->text(), "简体中文");
    EXPECT_EQ(name->ResolvedRegion(), engine::Text::FontRegion::SimplifiedChinese);
    Press(At("SettingsMenu", "Window/LanguageRow/PreviousLanguage"));
    EXPECT_EQ(name->text(), "繁體中文") << "refreshed by the same press";
    EXPECT_EQ(name->ResolvedRegion(), engine::Text::FontRegion::TraditionalChinese);
    // The fallback of -1 is no stored language, so a press that saved nothing fails here.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SystemLanguage", -1), 1);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(ShippedSettingsMenuTest, TheSoundSliderPlaysItsSampleAtTheNewVolume) {
    Load();
    OpenSettings();
    // The slider counts in hundredths: 30 is stored as the whole number 30 and heard as a volume
    // of 0.3.
    At("SettingsMenu", "Window/SoundVolume/Slider")->GetComponent<engine::Slider>()->SetValue(30);
    Step();
    engine::GameObject* sample = Find("SoundVolumeSample");
    ASSERT_NE(sample, nullptr);
    EXPECT_FLOAT_EQ(sample->GetComponent<engine::AudioSource>()->volume(), 0.3f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SoundVolume", -1), 30);
    // One second is enough for the sample to end and its object to go.
    Step(60);
    EXPECT_EQ(Find("SoundVolumeSample"), nullptr) << "the sample removes itself";
    EXPECT_EQ(log.ErrorCount(), 0);
}

// What the jump arc switch finds stored when the panel opens, how it shows it,
// and what a press then stores.
struct StoredJumpArc {
    std::string name;
    // Empty means the key is never written, which is not the same as a stored 0.
    std::optional<int> stored;
    bool shownOn;
    // How many errors the stored value causes on opening; the count must not grow with later
    // presses.
    int errors;
};

class ShippedJumpArcSwitchTest : public ShippedSettingsMenuTest,
                                 public ::testing::WithParamInterface<StoredJumpArc> {};

TEST_P(ShippedJumpArcSwitchTest, ShowsTheStoredSettingAndEachPressTurnsItOver) {
    const StoredJumpArc& c = GetParam();
    // Must come before Load, so that the switch meets the value when the panel opens.
    if (c.stored) engine::PlayerPrefs::SetInt("JumpArc", *c.stored);
    Load();
    OpenSettings();
    engine::GameObject* row = At("SettingsMenu", "Window/JumpArc");
    ASSERT_NE(row, nullptr);
    const auto* look = row->GetComponent<Quillon::Dunmere::UIToggleSwitch>();
    const auto* knob =
        At("SettingsMenu", "Window/JumpArc/Track/Knob")->GetComponent<engine::RectTransform>();
    // The switch's own state and the place of its knob are checked apart, since one could change
    // without the other.
    EXPECT_EQ(look->IsOn(), c.shownOn);
    EXPECT_EQ(knob->anchoredPosition().x > 0, c.shownOn) << "the knob on the on side";
    EXPECT_EQ(testing_support::ErrorsMentioning(log, "\"JumpArc\""), c.errors);
    // Two presses, there and back. The damaged 7 is shown as off, so the first press stores 1 and
    // the second 0, which also shows that the bad value has been replaced by a proper one.
    for (bool expected : {!c.shownOn, c.shownOn}) {
        Press(row);
        EXPECT_EQ(look->IsOn(), expected);
        EXPECT_EQ(knob->anchoredPosition().x > 0, expected);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("JumpArc", -1), expected ? 1 : 0);
    }
    EXPECT_EQ(log.ErrorCount(), c.errors) << "a damaged value is reported once, and mended";
}

// The stored values cover both settings, a missing key that counts as off without complaint, and a
// 7 that counts as off with one error.
INSTANTIATE_TEST_SUITE_P(ShippedSettingsMenu, ShippedJumpArcSwitchTest,
                         ::testing::Values(StoredJumpArc{"NeverChosen", std::nullopt, false, 0},
                                           StoredJumpArc{"On", 1, true, 0},
                                           StoredJumpArc{"Off", 0, false, 0},
                                           StoredJumpArc{"Damaged", 7, false, 1}),
                         testing_support::CaseName());

}  // namespace
