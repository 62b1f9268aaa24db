// WebKitGTK is loaded only when the game first needs it: nothing of it is
// mapped in a window until the first web view, a fetch loads it headless, and
// a module that is missing or cannot be loaded is said once and leaves the
// game with the system browser, as a build without web views has it.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Presentation.h"
#include "engine/platform/WebKitLoader.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/WebModule.h"
#include "engine/services/WebRequest.h"
#include "engine/services/WebView.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/LoopbackHttp.h"
#include "support/TestContent.h"
#include "support/WebViewWindow.h"

namespace {

namespace fs = std::filesystem;
using engine::detail::WebKitLoader;

// Whether a library whose file name holds `name` is mapped into this process.
bool Mapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(name) != std::string::npos) return true;
    return false;
}

const char* const kWebLibraries[] = {"libwebkit2gtk", "libgtk-3", "libsoup-3"};

// Whether they can be mapped before the module is: the sanitizer build links them into the
// tests (see tests/CMakeLists.txt), and a test before this one in the process may have
// loaded the module.
bool WebLibrariesMayBeMapped() {
#ifdef DUNMERE_WEB_LIBRARIES_LINKED
    return true;
#else
    return WebKitLoader::Get().loaded();
#endif
}

// `loader` is the web view provider and takes the game window while this lives.
class UseLoader {
public:
    explicit UseLoader(WebKitLoader& loader) : _previous(engine::WebViewProvider::Current()) {
        engine::WebViewProvider::Set(&loader);
        WebKitLoader::SetCurrent(&loader);
    }
    ~UseLoader() {
        WebKitLoader::SetCurrent(nullptr);
        engine::WebViewProvider::Set(_previous);
    }

private:
    engine::WebViewProvider* _previous;
};

// Runs frames until the request is done, giving the fetch up to a frame's time between them.
bool FetchDone(engine::Runtime& rt, const engine::WebRequest& request) {
    for (int frame = 0; frame < 1200 && !request.isDone(); ++frame) {
        rt.RunFrames(1);
        engine::WebModule::WaitForEvents(16);
    }
    return request.isDone();
}

constexpr const char* kCannotBeMade = "(this case cannot be made here)";

struct BrokenModuleCase {
    const char* name;
    // Makes the module file in `folder` and gives its path.
    std::string (*make)(const fs::path& folder);
    const char* said;  // what the line says of it
};

std::string NoFile(const fs::path& folder) {
    return (folder / WebKitLoader::kModuleName).string();
}

std::string NotALibrary(const fs::path& folder) {
    testing_support::WriteText(folder / WebKitLoader::kModuleName, "no machine code in here\n");
    return (folder / WebKitLoader::kModuleName).string();
}

// A real shared library, but no web view module: SDL's own file (not the link to it
// that the loader went through).
std::string OtherLibrary(const fs::path&) {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&SDL_GetVersion), &info) || !info.dli_fname) return {};
    std::error_code error;
    return fs::canonical(info.dli_fname, error).string();
}

std::string WritableByAnyone(const fs::path& folder) {
    const std::string path = NotALibrary(folder);
    fs::permissions(path, fs::perms::all, fs::perm_options::add);
    return path;
}

std::string WritableByItsGroup(const fs::path& folder) {
    const std::string path = NotALibrary(folder);
    fs::permissions(path, fs::perms::group_write, fs::perm_options::add);
    return path;
}

// The module the build made, or a stand-in in a build without one: each case below is
// refused before anything is loaded.
fs::path BuiltModule(const fs::path& folder) {
    const fs::path built = fs::path(DUNMERE_BINARY).parent_path() / WebKitLoader::kModuleName;
    if (fs::exists(built)) return built;
    fs::create_directories(folder / "built");
    return NotALibrary(folder / "built");
}

// The module, in a folder its group may write: anyone of the group could put another file
// in its place.
std::string InAFolderItsGroupMayWrite(const fs::path& folder) {
    fs::create_directories(folder / "shared");
    fs::permissions(folder / "shared", fs::perms::group_write, fs::perm_options::add);
    const fs::path path = folder / "shared" / WebKitLoader::kModuleName;
    fs::copy_file(BuiltModule(folder), path);
    return path.string();
}

// A link to the module the build made: what a link points at can change after any check.
std::string ALinkToTheModule(const fs::path& folder) {
    const fs::path path = folder / WebKitLoader::kModuleName;
    fs::create_symlink(BuiltModule(folder), path);
    return path.string();
}

std::string AFolder(const fs::path& folder) {
    fs::create_directories(folder / WebKitLoader::kModuleName);
    return (folder / WebKitLoader::kModuleName).string();
}

// Only root can give a file away; elsewhere the case cannot be made.
std::string OwnedByAnotherUser(const fs::path& folder) {
    const std::string path = NotALibrary(folder);
    return chown(path.c_str(), 65534, 65534) == 0 ? path : std::string(kCannotBeMade);
}

class BrokenWebKitModuleTest : public ::testing::TestWithParam<BrokenModuleCase> {
protected:
    BrokenWebKitModuleTest() : folder(testing_support::FreshDir("broken-webkit-module")) {
        engine::Debug::SetConsoleEcho(false);
        engine::InstallPresentation(rt);
    }

    fs::path folder;
    engine::LogCapture log;
    engine::Runtime rt;
};

TEST_P(BrokenWebKitModuleTest, SaysOnceWhyAndFetchesFailWithoutACrash) {
    const std::string path = GetParam().make(folder);
    ASSERT_FALSE(path.empty());
    if (path == kCannotBeMade) GTEST_SKIP() << path;
    WebKitLoader loader({path});
    UseLoader use(loader);

    auto first = engine::WebRequest::Get("http://127.0.0.1:9/help.html");
    auto second = engine::WebRequest::Get("http://127.0.0.1:9/help.jpg");
    rt.RunFrames(2);

    ASSERT_TRUE(first->isDone() && second->isDone());
    EXPECT_FALSE(first->succeeded());
    EXPECT_NE(first->error().find(GetParam().said), std::string::npos) << first->error();
    EXPECT_NE(second->error().find(GetParam().said), std::string::npos) << second->error();
    const auto lines =
        testing_support::LinesMentioning(log, "Web views are off: ", engine::LogLevel::Info);
    ASSERT_EQ(lines.size(), 1u) << "said once, however often it is needed";
    EXPECT_NE(lines[0].find(GetParam().said), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    EXPECT_FALSE(loader.loaded());
    EXPECT_EQ(loader.viewCount(), 0);
    EXPECT_EQ(log.ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modules, BrokenWebKitModuleTest,
    ::testing::Values(
        BrokenModuleCase{"Missing", NoFile, "there is no web view module"},
        BrokenModuleCase{"NotALibrary", NotALibrary, "cannot load"},
        BrokenModuleCase{"AnotherLibrary", OtherLibrary, "is no web view module of this game"},
        BrokenModuleCase{"WritableByAnyone", WritableByAnyone, "may be changed by other users"},
        BrokenModuleCase{"WritableByItsGroup", WritableByItsGroup,
                         "may be changed by other users (it is writable by its group"},
        BrokenModuleCase{"InAFolderItsGroupMayWrite", InAFolderItsGroupMayWrite,
                         "may be changed by other users (its folder"},
        BrokenModuleCase{"ALinkToTheModule", ALinkToTheModule, "is a symbolic link"},
        BrokenModuleCase{"AFolder", AFolder, "is no file that can be loaded"},
        BrokenModuleCase{"OwnedByAnotherUser", OwnedByAnotherUser,
                         "may be changed by other users (it is owned by another user)"}),
    testing_support::CaseName());

// With the module the build made: a fetch loads it, headless, and reads a loopback server.
class WebKitFetchTest : public ::testing::Test {
protected:
    void SetUp() override {
#if !DUNMERE_WEBVIEW
        GTEST_SKIP() << "This build has no web view module (DUNMERE_WEBVIEW is off)";
#endif
        engine::Debug::SetConsoleEcho(false);
        engine::InstallPresentation(rt);
        ASSERT_EQ(engine::WebViewProvider::Current(), &WebKitLoader::Get());
        ASSERT_TRUE(server.listening());
    }

    const std::string tooLarge = std::string(engine::WebRequest::kMaximumBytes + 1, 'x');
    testing_support::LoopbackHttp server{{{"/help.html", {200, "<p>Help</p>"}},
                                          {"/gone.html", {404, "gone"}},
                                          {"/large.bin", {200, tooLarge}},
                                          {"/endless.bin", {200, tooLarge, false}}}};
    engine::LogCapture log;
    engine::Runtime rt;
};

TEST_F(WebKitFetchTest, FirstFetchLoadsTheModuleAndReadsTheAnswer) {
    if (!WebLibrariesMayBeMapped()) {
        for (const char* library : kWebLibraries) EXPECT_FALSE(Mapped(library)) << library;
    }
    auto page = engine::WebRequest::Get(server.Url("/help.html"));
    ASSERT_TRUE(FetchDone(rt, *page));
    EXPECT_TRUE(page->succeeded()) << page->error();
    EXPECT_EQ(std::string(page->bytes().begin(), page->bytes().end()), "<p>Help</p>");
    EXPECT_TRUE(WebKitLoader::Get().loaded());
    EXPECT_TRUE(Mapped("libsoup-3"));

    auto gone = engine::WebRequest::Get(server.Url("/gone.html"));
    ASSERT_TRUE(FetchDone(rt, *gone));
    EXPECT_FALSE(gone->succeeded());
    EXPECT_NE(gone->error().find("HTTP 404"), std::string::npos) << gone->error();
    EXPECT_EQ(server.requests(), 2);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(WebKitFetchTest, AnswerPastTheLimitIsRefusedWhetherOrNotItSaysItsLength) {
    for (const char* path : {"/large.bin", "/endless.bin"}) {
        auto answer = engine::WebRequest::Get(server.Url(path));
        ASSERT_TRUE(FetchDone(rt, *answer)) << path;
        EXPECT_FALSE(answer->succeeded()) << path;
        EXPECT_TRUE(answer->bytes().empty()) << path;
        EXPECT_NE(answer->error().find("larger than"), std::string::npos) << answer->error();
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

// In a window on Xvfb: the module waits for the first view.
class WebKitLoaderWindowTest : public testing_support::WebViewWindow {
protected:
    engine::WebView* MakeView() {
        auto* view = rt->CreateGameObject("WebViewObject")->AddComponent<engine::WebView>();
        view->Init({}, false, "", true);
        return view;
    }
};

TEST_F(WebKitLoaderWindowTest, NothingOfWebKitIsMappedUntilTheFirstView) {
    const bool loadedBefore = WebKitLoader::Get().loaded();
    RunFrames(3);
    if (!WebLibrariesMayBeMapped()) {
        for (const char* library : kWebLibraries) EXPECT_FALSE(Mapped(library)) << library;
    }
    engine::WebView* view = MakeView();
    ASSERT_TRUE(view->hasNativeView()) << LogText();
    EXPECT_EQ(engine::WebViewProvider::Current()->viewCount(), 1);
    for (const char* library : kWebLibraries) EXPECT_TRUE(Mapped(library)) << library;
    // The module's own line reaches the game's log.
    if (!loadedBefore) {
        EXPECT_EQ(testing_support::LinesMentioning(log, "Web views on WebKitGTK 2.",
                                                   engine::LogLevel::Info)
                      .size(),
                  1u)
            << LogText();
    }
    engine::Destroy(&view->gameObject());
    RunFrames(1);
    EXPECT_EQ(engine::WebViewProvider::Current()->viewCount(), 0);
    EXPECT_EQ(log.ErrorCount(), 0) << LogText();
}

// The loader pointed at a module that is not there: the view falls back to the browser.
class MissingWebKitModuleWindowTest : public WebKitLoaderWindowTest {
protected:
    MissingWebKitModuleWindowTest()
        : folder(testing_support::FreshDir("missing-webkit-module")),
          loader({(folder / WebKitLoader::kModuleName).string()}) {}
    void SetUp() override {
        use = std::make_unique<UseLoader>(loader);
        testing_support::WriteText(folder / "opener", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" +
                                                          (folder / "opened").string() + "\"\n");
        fs::permissions(folder / "opener", fs::perms::owner_all);
        WebKitLoaderWindowTest::SetUp();
        // The opener is the runtime's, and goes with it.
        engine::LinkOpener::SetProgram((folder / "opener").string());
    }
    void TearDown() override {
        engine::LinkOpener::WaitForAll();
        WebKitLoaderWindowTest::TearDown();
        use.reset();
    }

    fs::path folder;
    WebKitLoader loader;
    std::unique_ptr<UseLoader> use;
};

TEST_F(MissingWebKitModuleWindowTest, PagesOpenInTheSystemBrowser) {
    engine::WebView* view = MakeView();
    EXPECT_FALSE(view->hasNativeView());
    EXPECT_FALSE(loader.loaded());
    const auto off =
        testing_support::LinesMentioning(log, "Web views are off: ", engine::LogLevel::Info);
    ASSERT_EQ(off.size(), 1u) << LogText();
    EXPECT_NE(off[0].find((folder / WebKitLoader::kModuleName).string()), std::string::npos)
        << off[0];
    EXPECT_EQ(testing_support::LinesMentioning(log, "No web view: web views are off (",
                                               engine::LogLevel::Info)
                  .size(),
              1u)
        << LogText();
    view->LoadURL("https://example.org/help");
    engine::LinkOpener::WaitForAll();
    std::ifstream opened(folder / "opened");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(opened), {}),
              "https://example.org/help\n");
    RunFrames(2);
    EXPECT_FALSE(view->CanGoBack());
    EXPECT_EQ(log.ErrorCount(), 0) << LogText();
}

}  // namespace
