// The main menu's help panel with the real web view, in a window on Xvfb: the
// help page loads and talks back, its link gives the history a page to go
// back to, the back key closes only at rest, and close takes the native view
// away before the panel has faded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/services/WebViewProvider.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/common/MenuAnimatorNames.h"
#include "game/ui/webview/UIWebViewMenu.h"
#include "support/UiScene.h"
#include "support/WebViewWindow.h"

namespace {

using Quillon::Dunmere::MenuAnimatorNames;
using Quillon::Dunmere::UIWebViewMenu;

class UIWebViewMenuWindowTest : public testing_support::WebViewWindow {
protected:
    void SetUp() override {
        WebViewWindow::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only, so it must
        // be noticed here before rt is used.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(rt->LoadSceneNow("MainMenu"));
        RunFrames(1);
        // The search leaves panel null when no object has the name, and the assertion below stops
        // the test before the components are fetched.
        for (engine::GameObject* o : rt->activeScene().AllObjects())
            if (o->name() == "WebViewMenu") panel = o;
        ASSERT_NE(panel, nullptr);
        menu = panel->GetComponent<UIWebViewMenu>();
        animator = panel->GetComponent<engine::Animator>();
    }
    // The settings panel's Help entry does this.
    void OpenHelp() { panel->SetActive(true); }
    bool InState(const char* state) const {
        return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    // Matches the complete address, so a load of some other page does not count.
    bool PageLoaded() const { return Logged("CallOnLoaded[" + PageUrl("web/help.html") + "]"); }
    // An object of the panel by its path of names below it.
    engine::GameObject* Find(const std::string& path) const {
        return testing_support::FindAtPath(panel->transform(), path);
    }
    // Asks the provider and not the menu, so a view that outlived its menu object would still be
    // counted.
    int NativeViews() const { return engine::WebViewProvider::Current()->viewCount(); }

    // These three belong to the loaded scene and are not owned here; they hold as long as MainMenu
    // stays loaded.
    engine::GameObject* panel = nullptr;
    UIWebViewMenu* menu = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(UIWebViewMenuWindowTest, HelpPageLoadsAndAnswersWithTheRealUserAgent) {
    OpenHelp();
    // The web view object may not exist yet in the first frames, so the null test comes first here
    // and in the waits below.
    ASSERT_TRUE(RunUntil([&] { return menu->WebViewObject() && PageLoaded(); })) << LogText();
    ASSERT_TRUE(menu->WebViewObject()->hasNativeView());
    const std::string userAgent = menu->WebViewObject()->userAgent();
    ASSERT_FALSE(userAgent.empty());
    // The page sends back the user agent that it sees itself. Comparing it with the one read from
    // the view shows that script and native side talk about the same browser.
    ASSERT_TRUE(RunUntil([&] { return Logged("CallFromJS[ua=" + userAgent + "]"); })) << LogText();
    EXPECT_TRUE(Logged("CallOnStarted[" + PageUrl("web/help.html") + "]"));
    EXPECT_TRUE(Logged("CallFromJS[help:basics:en]")) << "the page's own message";
    for (const char* copied : {"web/help.jpg", "web/help.js", "web/help.html"})
        EXPECT_TRUE(std::filesystem::exists(DataFolder() / copied)) << copied;
    EXPECT_EQ(log.ErrorCount(), 0) << LogText();
}

TEST_F(UIWebViewMenuWindowTest, FollowingTheLinkMakesBackUsableAndLightsItsArrow) {
    OpenHelp();
    ASSERT_TRUE(RunUntil([&] { return menu->WebViewObject() && PageLoaded(); })) << LogText();
    auto* back = Find("Bar/BackButton")->GetComponent<engine::Button>();
    auto* arrow = Find("Bar/BackButton/Arrow")->GetComponent<engine::Image>();
    // Gives the arrow's colour time to ease; read sooner, its alpha could still be on the way to
    // 0.3.
    RunFrames(30);
    EXPECT_FALSE(back->interactable()) << "no history yet";
    EXPECT_NEAR(arrow->color().a, 0.3f, 0.02f) << "eased to the disabled colour";
    // Clicks the link of the section that is not hidden, because the page holds one section for
    // each language.
    menu->WebViewObject()->EvaluateJS(
        "document.querySelector('section:not([hidden]) a.next').click()");
    ASSERT_TRUE(RunUntil([&] { return Logged("CallFromJS[help:flags:en]"); })) << LogText();
    ASSERT_TRUE(RunUntil([&] { return back->interactable(); }));
    RunFrames(30);
    // Channels are written as bytes over 255, so 0xF4 becomes about 0.957, and the checks allow
    // 0.01 around that.
    const engine::Color lit{0xF4 / 255.0f, 0xF1 / 255.0f, 0xE8 / 255.0f, 1};
    EXPECT_NEAR(arrow->color().r, lit.r, 0.01f);
    EXPECT_NEAR(arrow->color().a, 1.0f, 0.01f);
    menu->PressGoBackButton();
    // Going back leaves the second page ahead in the history, which is what makes the forward
    // button usable.
    ASSERT_TRUE(RunUntil([&] {
        return Logged("CallFromJS[help:basics:en]") &&
               Find("Bar/ForwardButton")->GetComponent<engine::Button>()->interactable();
    })) << LogText();
    EXPECT_EQ(log.ErrorCount(), 0) << LogText();
}

TEST_F(UIWebViewMenuWindowTest, BackKeyClosesOnlyAtRestAndTheViewGoesBeforeTheFade) {
    OpenHelp();
    // Two frames in, the opening animation is still playing, so this first Escape must be ignored.
    RunFrames(2);
    ASSERT_TRUE(InState("WebView_In"));
    PressKey("Escape");
    EXPECT_TRUE(panel->activeSelf());
    ASSERT_TRUE(RunUntil([&] {
        return InState(MenuAnimatorNames::State::WebViewStandBy) && menu->WebViewObject() &&
               PageLoaded();
    })) << LogText();
    EXPECT_EQ(NativeViews(), 1) << "the key while opening closed nothing";
    PressKey("Escape");
    // Checked straight after the key, without waiting for the fade: the object and its native view
    // must both be gone while the panel is still active.
    EXPECT_EQ(menu->WebViewObject(), nullptr);
    EXPECT_EQ(NativeViews(), 0);
    RunFrames(2);
    EXPECT_TRUE(InState("WebView_Out"));
    EXPECT_TRUE(panel->activeSelf()) << "the panel is still fading";
    RunFrames(30);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(log.ErrorCount(), 0) << LogText();
}

// The player chose Japanese: both parts of the page show their Japanese
// sections, also after the link, and the page's own language says so.
TEST_F(UIWebViewMenuWindowTest, ThePageFollowsTheLanguageThePlayerChose) {
    // Stored before the panel opens, so the first page load already uses it. The value 3 selects
    // Japanese here, as the "ja" in the messages shows.
    engine::PlayerPrefs::SetInt("SystemLanguage", 3);
    OpenHelp();
    ASSERT_TRUE(RunUntil([&] { return Logged("CallFromJS[help:basics:ja]"); })) << LogText();
    // The page reports its language and title through its own post function, which turns its inner
    // state into a log line to wait for.
    menu->WebViewObject()->EvaluateJS(
        "dunmere.post('shown=' + document.documentElement.lang + ',' + document.title)");
    ASSERT_TRUE(RunUntil([&] { return Logged("CallFromJS[shown=ja,Dunmere の遊び方]"); }))
        << LogText();
    menu->WebViewObject()->EvaluateJS(
        "document.querySelector('section:not([hidden]) a.next').click()");
    ASSERT_TRUE(RunUntil([&] { return Logged("CallFromJS[help:flags:ja]"); })) << LogText();
    EXPECT_EQ(log.ErrorCount(), 0) << LogText();
}

TEST_F(UIWebViewMenuWindowTest, NavigationToAFileOutsideTheDataFolderIsRefused) {
    OpenHelp();
    ASSERT_TRUE(RunUntil([&] { return menu->WebViewObject() && PageLoaded(); })) << LogText();
    menu->WebViewObject()->EvaluateJS("window.location.href = 'file:///etc/hostname'");
    const std::string refused =
        "CallOnError[Refused to open file:///etc/hostname: not a page copied to " +
        DataFolder().string() + "]";
    ASSERT_TRUE(RunUntil([&] { return Logged(refused); })) << LogText();
    // Further frames give a late start message the chance to appear before its absence is checked.
    RunFrames(10);
    EXPECT_FALSE(Logged("CallOnStarted[file:///etc/hostname]"));
    EXPECT_FALSE(menu->WebViewObject()->CanGoBack()) << "the page stayed where it was";
}

}  // namespace
