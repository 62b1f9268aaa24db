// A web view where no native view can be made (headless, or a build without
// WebKitGTK): one line says so, pages go to the system browser through the
// link opener, and there is no history to go back or forward in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Presentation.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/WebFolders.h"
#include "engine/services/WebView.h"
#include "engine/services/WebViewProvider.h"
#include "support/LogMatch.h"
#include "support/TestContent.h"

namespace {

namespace fs = std::filesystem;

// Runs a WebView under the headless presentation with a small script in place of the system
// browser. Tests load addresses, then read what the script was handed through Opened() and what
// the callbacks collected in errors and started.
class WebViewFallbackTest : public ::testing::Test {
protected:
    WebViewFallbackTest() : folder(testing_support::FreshDir("web-fallback")) {
        engine::Debug::SetConsoleEcho(false);
        // The headless presentation, as a scenario run has it.
        engine::InstallPresentation(rt);
        // The script appends each argument it receives as one line to the file "opened", so a test
        // can compare exactly what LinkOpener passed on.
        testing_support::WriteText(folder / "opener", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" +
                                                          (folder / "opened").string() + "\"\n");
        // Owner rights include execute permission, without which the script could not be started
        // as a program.
        fs::permissions(folder / "opener", fs::perms::owner_all);
        engine::LinkOpener::SetProgram((folder / "opener").string());
        fs::create_directories(folder / "data");
        engine::WebFolders::SetDataFolder((folder / "data").string());
        engine::WebFolders::ForgetCopiedPages();
        view = rt.CreateGameObject("WebViewObject")->AddComponent<engine::WebView>();
        engine::WebView::Callbacks callbacks;
        callbacks.error = [this](const std::string& text) { errors.push_back(text); };
        callbacks.started = [this](const std::string& url) { started.push_back(url); };
        // The view reports the missing native view during this setup, before any test body runs.
        view->Init(std::move(callbacks), false, "", true);
    }
    ~WebViewFallbackTest() override {
        // An opener still running would write into the folder and use the program set above, so
        // all of them finish before anything is reset.
        engine::LinkOpener::WaitForAll();
        engine::LinkOpener::SetProgram("");
        engine::WebFolders::SetDataFolder("");
        engine::WebFolders::ForgetCopiedPages();
    }
    std::string Opened() {
        // The opener is a separate program, so its output is complete only after this wait. If
        // none ran, the file does not exist and the result is an empty string.
        engine::LinkOpener::WaitForAll();
        std::ifstream in(folder / "opened");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder;
    engine::Runtime rt;
    // Members are built before the constructor body, so the capture already listens when Init logs
    // its line.
    engine::LogCapture log;
    engine::WebView* view = nullptr;
    std::vector<std::string> errors;
    std::vector<std::string> started;
};

TEST_F(WebViewFallbackTest, SaysOnceThatThereIsNoViewAndKeepsNoHistory) {
    EXPECT_FALSE(view->hasNativeView());
    const auto lines =
        testing_support::LinesMentioning(log, "No web view: ", engine::LogLevel::Info);
    ASSERT_EQ(lines.size(), 1u);
    // Which reason is expected depends on the build: with a provider present the cause is the
    // headless run, without one it is the missing WebKitGTK.
    EXPECT_NE(lines[0].find(engine::WebViewProvider::Current() ? "headless run"
                                                               : "built without WebKitGTK"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("system browser"), std::string::npos) << lines[0];
    view->LoadURL("https://example.org/");
    rt.RunFrames(2);
    EXPECT_FALSE(view->CanGoBack());
    EXPECT_FALSE(view->CanGoForward());
    // Going back or forward without history must do nothing, and the error count below shows that
    // it is not logged as an error either.
    view->GoBack();
    view->GoForward();
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_TRUE(started.empty()) << "the page did not start in the game";
}

TEST_F(WebViewFallbackTest, WebPageGoesToTheSystemBrowser) {
    // The space shows that the address reaches the opener as a single argument; split in two, it
    // would give two lines in the file.
    view->LoadURL("https://example.org/help page");
    EXPECT_EQ(Opened(), "https://example.org/help page\n");
    rt.RunFrames(1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(WebViewFallbackTest, CopiedPageOpensInTheSystemBrowser) {
    std::string error;
    const fs::path page = folder / "data/help.html";
    ASSERT_TRUE(engine::WebFolders::WriteDataFile(page.string(), {'x'}, error)) << error;
    view->LoadURL("file://" + page.string());
    EXPECT_EQ(Opened(), "file://" + page.string() + "\n");
}

TEST_F(WebViewFallbackTest, OtherAddressesAreRefusedAtThePlatformStep) {
    // Written directly and not through WriteDataFile, so the file is in the data folder but is not
    // a copied page.
    testing_support::WriteText(folder / "data/other.html", "x");
    view->LoadURL("file://" + (folder / "data/other.html").string());
    view->LoadURL("dunmere://unlock");
    view->EvaluateJS("1");
    // Errors are held until a frame runs, so a callback is not entered from inside LoadURL or
    // EvaluateJS. The next frame delivers all three in call order.
    EXPECT_TRUE(errors.empty()) << "callbacks wait for the frame";
    rt.RunFrames(1);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("not a page copied"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Refused to open dunmere://unlock"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("No page here to run a script in"), std::string::npos) << errors[2];
    EXPECT_EQ(Opened(), "");
}

TEST_F(WebViewFallbackTest, DestroyedViewDeliversNothingMore) {
    view->LoadURL("dunmere://unlock");
    // The refusal from LoadURL is still waiting for a frame here, and destroying the object must
    // drop it.
    engine::Destroy(&view->gameObject());
    rt.RunFrames(2);
    EXPECT_TRUE(errors.empty());
}

TEST_F(WebViewFallbackTest, SecondInitIsRefused) {
    // The fixture has already called Init once, so this is the second call.
    view->Init({}, false, "", true);
    EXPECT_EQ(testing_support::ErrorsMentioning(log, "already initialised"), 1);
}

}  // namespace
