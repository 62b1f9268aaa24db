// The shipped main menu's help panel as a player on keys or a pad reaches it:
// Settings, then Help, with a provider that records the web view instead of
// showing one. The focus row skips the history buttons while there is no
// history, up and down read the page, and the back key leaves the player on
// the settings panel where they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentCache.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/Presentation.h"
#include "engine/services/WebFolders.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "game/ui/webview/UIWebViewMenu.h"
#include "support/CaseName.h"
#include "support/RecordingWebViews.h"
#include "support/ScopedPrefs.h"
#include "support/TestContent.h"
#include "support/UiScene.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
using Quillon::Dunmere::UIWebViewMenu;

// Drives the shipped menu with key events and reads back which control has the focus. Load comes
// first in a test, since Find looks in the active scene, and View may be called only once a web
// view has been made.
class ShippedHelpPanelTest : public ::testing::Test {
protected:
    ShippedHelpPanelTest() : data(testing_support::FreshDir("help-panel-data")) {
        engine::Debug::SetConsoleEcho(false);
        // Points the web folders at a fresh directory, so the help page's address can be
        // predicted: the page is expected at web/help.html under it.
        engine::WebFolders::SetDataFolder(data.string());
        engine::ContentCache::Of(rt).AddResourceFolder(std::string(DUNMERE_GENERATED_DIR) +
                                                       "/resources");
        engine::InstallPresentation(rt);
    }

    void Load() {
        // A failed ASSERT leaves Load but not the test that called it.
        ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
        Step(90);  // the first page flies in and rests
    }
    void Step(int frames = 1) { rt.RunFrames(frames, kDt); }
    // Key down and key up get a frame each, so a tap costs two frames and two taps in a row are
    // seen as separate presses.
    void Tap(const char* key) {
        engine::PlatformEvents::Push({engine::PlatformEvent::Kind::KeyDown, {}, 0, key});
        Step();
        engine::PlatformEvents::Push({engine::PlatformEvent::Kind::KeyUp, {}, 0, key});
        Step();
    }
    engine::GameObject* Find(const std::string& name) { return rt.activeScene().Find(name); }
    engine::GameObject* At(const std::string& root, const std::string& path) {
        return testing_support::FindAtPath(Find(root)->transform(), path);
    }
    // Steps until the panel's animator is in the named state or maxFrames have run; the default of
    // 90 is 1.5 s. The check after the loop gives the answer, so a state reached on the very last
    // step still counts.
    bool RestsIn(const std::string& panel, const char* state, int maxFrames = 90) {
        auto* animator = Find(panel)->GetComponent<engine::Animator>();
        for (int i = 0; i < maxFrames && !animator->GetCurrentAnimatorStateInfo(0).IsName(state);
             ++i)
            Step();
        return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    // The name of the control the panel's keys rest on, or "none".
    std::string FocusOf(const std::string& panel) {
        // The focused control is null when the group does not hold the keys, for example while
        // another panel lies over it.
        const engine::Selectable* s = Find(panel)->GetComponent<engine::FocusGroup>()->focused();
        return s ? s->gameObject().name() : "none";
    }
    UIWebViewMenu* Menu() { return Find("WebViewMenu")->GetComponent<UIWebViewMenu>(); }
    testing_support::RecordingWebViews::View& View() { return *views.views.back(); }

    // Members are destroyed in reverse order, so the recorder, the log and the preferences outlive
    // the runtime that uses them.
    std::filesystem::path data;
    testing_support::ScopedPrefs prefs;
    testing_support::RecordingWebViews views;
    engine::LogCapture log;
    engine::Runtime rt;
    testing_support::ScopedScreen screen{1080, 1920};
};

// One long walk from the main menu to the help and back. Each part depends on the focus left by
// the part before, so a key added or dropped in the middle shifts what follows.
TEST_F(ShippedHelpPanelTest, TheKeysAloneOpenTheHelpFromTheSettingsReadItAndComeBack) {
    Load();
    Tap("Escape");
    ASSERT_TRUE(RestsIn("SettingsMenu", "SettingsMenu_Standby"));
    // The focus is read a frame after the panel comes to rest.
    Step();
    EXPECT_EQ(FocusOf("SettingsMenu"), "ReturnButton");
    Tap("DownArrow");
    ASSERT_EQ(FocusOf("SettingsMenu"), "HelpEntry") << "Help lies beneath Return";
    Tap("Return");
    ASSERT_TRUE(Find("WebViewMenu")->activeSelf());
    EXPECT_EQ(FocusOf("SettingsMenu"), "none") << "the help panel over it has the keys";
    ASSERT_TRUE(RestsIn("WebViewMenu", "WebView_StandBy"));
    Step(3);
    // Asserted before View is used, because back() on an empty list is undefined.
    ASSERT_EQ(views.views.size(), 1u);
    ASSERT_EQ(View().loads.size(), 1u);
    EXPECT_EQ(View().loads[0], "file://" + (data / "web/help.html").string());

    // No history yet: the focus rests on Close and left skips both arrows.
    EXPECT_EQ(FocusOf("WebViewMenu"), "CloseButton");
    Tap("LeftArrow");
    EXPECT_EQ(FocusOf("WebViewMenu"), "CloseButton");
    // The recorder now claims a history, and the menu needs a frame to notice it before the left
    // key can reach the back button.
    View().canGoBack = true;
    Step();
    Tap("LeftArrow");
    EXPECT_EQ(FocusOf("WebViewMenu"), "BackButton") << "forward still has nowhere to go";
    Tap("Return");
    EXPECT_EQ(View().backs, 1);

    Tap("DownArrow");
    Tap("GamepadUp");
    // The up key was tapped last, so its script is the last one and the down script is the one
    // before it. The pad's up works like the arrow key.
    EXPECT_EQ(View().scripts.back(), UIWebViewMenu::kScrollUpScript);
    EXPECT_EQ(View().scripts.end()[-2], UIWebViewMenu::kScrollDownScript);

    Tap("Escape");
    // The recorder keeps its entry after the view is closed, so the flag can still be read.
    EXPECT_FALSE(View().alive) << "the native view goes at once";
    EXPECT_TRUE(Find("SettingsMenu")->activeSelf()) << "one back key closes one panel";
    // The panel takes some frames to leave. The loop allows up to 60, one second, and ends early
    // once the panel is inactive.
    for (int i = 0; i < 60 && Find("WebViewMenu")->activeSelf(); ++i) Step();
    EXPECT_FALSE(Find("WebViewMenu")->activeSelf());
    Step();
    EXPECT_EQ(FocusOf("SettingsMenu"), "HelpEntry") << "back where the player left it";
    Tap("Escape");
    for (int i = 0; i < 60 && Find("SettingsMenu")->activeSelf(); ++i) Step();
    EXPECT_FALSE(Find("SettingsMenu")->activeSelf());
    EXPECT_EQ(log.ErrorCount(), 0);
}

// The keys are tapped from the settings panel at rest, with the focus on its first control. The
// case ends with the named panel open.
struct PanelCase {
    const char* name;
    std::vector<std::string> keys;  // "Wait" lets a panel fly in and rest
    const char* panel;
    const char* focusAfter;  // where the settings panel's keys rest once it is closed
};

class PanelsByKeys : public ShippedHelpPanelTest,
                     public ::testing::WithParamInterface<PanelCase> {};

// Every screen behind the settings opens from the keys alone, and Escape (or
// the pad's east button) closes it and leaves the keys on the settings panel.
TEST_P(PanelsByKeys, OpensByTheKeysAndTheBackKeyComesBackToTheSettings) {
    Load();
    Tap("Escape");
    ASSERT_TRUE(RestsIn("SettingsMenu", "SettingsMenu_Standby"));
    Step();
    for (const std::string& key : GetParam().keys) {
        // "Wait" is not a key: it runs 60 frames, so a panel opened on the way is at rest before
        // the next key reaches it.
        if (key == "Wait")
            Step(60);
        else
            Tap(key.c_str());
    }
    Step(60);
    ASSERT_TRUE(Find(GetParam().panel)->activeSelf());
    EXPECT_NE(FocusOf(GetParam().panel), "none") << "its keys rest on one of its controls";
    Tap("GamepadEast");
    for (int i = 0; i < 60 && Find(GetParam().panel)->activeSelf(); ++i) Step();
    EXPECT_FALSE(Find(GetParam().panel)->activeSelf());
    Step();
    EXPECT_TRUE(Find("SettingsMenu")->activeSelf());
    // Asks for the focus as well as the open panel, since a settings panel that is visible but
    // does not hold the keys would report "none".
    EXPECT_EQ(FocusOf("SettingsMenu"), GetParam().focusAfter);
    EXPECT_EQ(log.ErrorCount(), 0);
}

// Developer and Background are reached through the About panel, hence their "Wait" after the first
// "Return". Their focus comes back to AboutEntry, the settings control by which the player left,
// and not to a control of the About panel.
INSTANTIATE_TEST_SUITE_P(
    Settings, PanelsByKeys,
    ::testing::Values(
        PanelCase{"Help", {"DownArrow", "Return"}, "WebViewMenu", "HelpEntry"},
        PanelCase{"About", {"DownArrow", "RightArrow", "Return"}, "AboutMenu", "AboutEntry"},
        PanelCase{"Developer",
                  {"DownArrow", "RightArrow", "Return", "Wait", "UpArrow", "Return"},
                  "TempMenu",
                  "AboutEntry"},
        PanelCase{"Background",
                  {"DownArrow", "RightArrow", "Return", "Wait", "UpArrow", "RightArrow", "Return"},
                  "BackgroundTest",
                  "AboutEntry"}),
    testing_support::CaseName{});

// Pairs the number stored in the preferences with the language tag the web view should be given.
struct LanguageCase {
    const char* name;
    int stored;
    const char* tag;
};

class HelpLanguage : public ShippedHelpPanelTest,
                     public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(HelpLanguage, ThePageIsToldTheLanguageThePlayerChose) {
    // Stored before the scene loads, so the menu starts with the choice already made.
    engine::PlayerPrefs::SetInt("SystemLanguage", GetParam().stored);
    Load();
    // Opens the panel directly, as the way to it by keys is not what this test is about.
    Find("WebViewMenu")->SetActive(true);
    // The view is made some frames after the panel is activated; the wait gives up after 60 frames
    // and leaves the failure to the assert below.
    for (int i = 0; i < 60 && views.views.empty(); ++i) Step();
    ASSERT_EQ(views.views.size(), 1u);
    EXPECT_EQ(View().settings.language, GetParam().tag);
    EXPECT_EQ(log.ErrorCount(), 0);
}

// The last case stores -1, which matches none of the five languages above it, and the page is then
// told "en".
INSTANTIATE_TEST_SUITE_P(Stored, HelpLanguage,
                         ::testing::Values(LanguageCase{"English", 0, "en"},
                                           LanguageCase{"TraditionalChinese", 1, "zh-Hant"},
                                           LanguageCase{"SimplifiedChinese", 2, "zh-Hans"},
                                           LanguageCase{"Japanese", 3, "ja"},
                                           LanguageCase{"Korean", 4, "ko"},
                                           LanguageCase{"NoneChosenYet", -1, "en"}),
                         testing_support::CaseName{});

}  // namespace
