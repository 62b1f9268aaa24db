/*
 * Writes a complete menu project as JSON and pictures into a temporary folder, then runs the
 * engine on it frame by frame. The constructor writes everything; a test may change the files
 * until LoadMenu creates the runtime and loads the menu scene. The builders in the unnamed
 * namespace return JSON whose parts refer to each other by id, so an id and the references to it
 * must change together. The lookups search the active scene by object name and need a runtime, so
 * they come after LoadMenu. Input and clicks take effect through the frames that Step runs.
 */
#include "support/MainMenuFixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/Presentation.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "support/NamedObjects.h"

namespace testing_support {

using nlohmann::json;

namespace {

// A reference to an object by its id, or to one of its components when `component` is given:
// Ref("root", "Animator") becomes {"ref": "root", "component": "Animator"}.
json Ref(const std::string& id, const char* component = nullptr) {
    json r = {{"ref", id}};
    if (component) r["component"] = component;
    return r;
}

// Anchored to opposite corners of the parent with no size difference, so it spans the parent.
json Rect() {
    return {{"type", "RectTransform"},
            {"anchorMin", {0, 0}},
            {"anchorMax", {1, 1}},
            {"sizeDelta", {0, 0}}};
}

// The click makes two calls in this order: the sound on the object `id` itself, then `method` on
// the template's root. That object therefore needs an Image and an AudioButtonSFX of its own, and
// the root needs `component`.
json ButtonCalling(const std::string& id, const char* component, const char* method) {
    return {{"type", "Button"},
            {"targetGraphic", Ref(id, "Image")},
            {"OnClick",
             {{{"target", Ref(id)}, {"component", "AudioButtonSFX"}, {"method", "SpawnButtonSFX"}},
              {{"target", Ref("root")}, {"component", component}, {"method", method}}}}};
}

// A button child whose click plays the sound and calls the template root's `method`.
json ButtonObject(const std::string& name, const char* component, const char* method) {
    // The id is derived from the name: "LeftButton" gets "buttonLeftButton", which is what
    // PageTemplate refers to in _leftButton.
    const std::string id = "button" + name;
    return {{"name", name},
            {"id", id},
            {"components",
             {Rect(),
              {{"type", "Image"}},
              ButtonCalling(id, component, method),
              {{"type", "AudioButtonSFX"}}}}};
}

// The level menu comes in on any start trigger and leaves to either side.
const char* kLevelMenu = R"({
  "parameters": [{"name": "LeftEnd", "type": "Trigger"}, {"name": "RightEnd", "type": "Trigger"},
                 {"name": "LeftStart", "type": "Trigger"}, {"name": "RightStart", "type": "Trigger"},
                 {"name": "DefaultStart", "type": "Trigger"}],
  "clips": {"In": {"length": 0.2}, "Out": {"length": 0.3}},
  "layers": [{"states": [
    {"name": "Waiting", "transitions": [
      {"to": "In", "conditions": [{"parameter": "LeftStart"}]},
      {"to": "In", "conditions": [{"parameter": "RightStart"}]},
      {"to": "In", "conditions": [{"parameter": "DefaultStart"}]}]},
    {"name": "In", "clip": "In", "transitions": [{"to": "MainMenu_LevelMenu_Standby", "hasExitTime": true}]},
    {"name": "MainMenu_LevelMenu_Standby", "transitions": [
      {"to": "Out", "conditions": [{"parameter": "LeftEnd"}]},
      {"to": "Out", "conditions": [{"parameter": "RightEnd"}]}]},
    {"name": "Out", "clip": "Out"}]}]
})";

// Gone has no transition out, so once End has fired the background does not come back to Shown.
const char* kBackground = R"({
  "parameters": [{"name": "End", "type": "Trigger"}],
  "layers": [{"states": [{"name": "Shown", "transitions": [{"to": "Gone", "conditions": [{"parameter": "End"}]}]},
                         {"name": "Gone"}]}]
})";

// Opens, rests, and leaves through Start or Return, whose last frames call the entry points.
const char* kPreview = R"({
  "parameters": [{"name": "StartButton", "type": "Trigger"}, {"name": "ReturnButton", "type": "Trigger"}],
  "clips": {"In": {"length": 0.2},
            "Start": {"length": 0.2, "events": [{"time": 0.2, "function": "LoadLevelScene"}]},
            "Return": {"length": 0.2, "events": [{"time": 0.2, "function": "DeactiveSelf"}]}},
  "layers": [{"defaultState": "In", "states": [
    {"name": "In", "clip": "In", "transitions": [{"to": "MainMenu_PreviewMenu_Standby", "hasExitTime": true}]},
    {"name": "MainMenu_PreviewMenu_Standby", "transitions": [
      {"to": "Start", "conditions": [{"parameter": "StartButton"}]},
      {"to": "Return", "conditions": [{"parameter": "ReturnButton"}]}]},
    {"name": "Start", "clip": "Start"}, {"name": "Return", "clip": "Return"}]}]
})";

// A page has four card slots, two paging buttons, and empty roots for the dots and the previews.
// It is stored inactive, so a copy counts in ActivePages only after something has activated it.
json PageTemplate() {
    json slots = json::array(), slotRefs = json::array();
    for (int i = 1; i <= 4; ++i) {
        // The slot objects and the references to them are built in the same pass, which keeps
        // _cardSlotList in the order of the children: slot1 to slot4.
        slots.push_back({{"name", "Slot" + std::to_string(i)},
                         {"id", "slot" + std::to_string(i)},
                         {"components", {Rect()}}});
        slotRefs.push_back(Ref("slot" + std::to_string(i), "Transform"));
    }
    json left = ButtonObject("LeftButton", "UIBaseMenuController", "PressLeftButton");
    json right = ButtonObject("RightButton", "UIBaseMenuController", "PressRightButton");
    return {{"name", "Page"},
            {"id", "root"},
            {"active", false},
            {"components",
             {Rect(),
              {{"type", "UIBaseMenuController"},
               {"_backgroundAnimator", Ref("background", "Animator")},
               {"_levelMenuAnimator", Ref("levels", "Animator")}},
              {{"type", "UILevelPage"},
               {"_menuController", Ref("root", "UIBaseMenuController")},
               {"_cardSlotList", slotRefs},
               {"_previewRoot", Ref("previews", "Transform")},
               {"_leftButton", Ref("buttonLeftButton")},
               {"_rightButton", Ref("buttonRightButton")},
               {"_pageDotRoot", Ref("dots", "RectTransform")},
               {"_pageDot", {{"template", "templates/Dot.json"}}},
               {"_pageDotSpacing", 40},
               {"_pageDotColor", "#808080"},
               {"_currentPageDotColor", "#FFFFFF"}}}},
            {"children",
             {{{"name", "Background"},
               {"id", "background"},
               {"components",
                {Rect(), {{"type", "Animator"}, {"_controller", "animators/Background.json"}}}}},
              {{"name", "LevelMenu"},
               {"id", "levels"},
               {"components",
                {Rect(), {{"type", "Animator"}, {"_controller", "animators/LevelMenu.json"}}}},
               {"children", slots}},
              left,
              right,
              {{"name", "Dots"}, {"id", "dots"}, {"components", {Rect()}}},
              {{"name", "Previews"}, {"id", "previews"}, {"components", {Rect()}}}}}};
}

// The card's root is itself the button, so both click calls of ButtonCalling land on "root". The
// picture, the rank letter and the name have raycastTarget off, so that they do not catch a
// pointer meant for the root. The rank mark starts inactive and is referred to as a whole object,
// its letter as an Image.
json CardTemplate() {
    return {{"name", "Card"},
            {"id", "root"},
            {"components",
             {Rect(),
              {{"type", "Image"}},
              ButtonCalling("root", "UILevelCard", "PressLevelCardButton"),
              {{"type", "AudioButtonSFX"}},
              {{"type", "UILevelCard"},
               {"_levelCardButton", Ref("root", "Button")},
               {"_levelCardImage", Ref("picture", "Image")},
               {"_levelNameText", Ref("name", "Text")},
               {"_rankMark", Ref("rankMark")},
               {"_rankMarkImage", Ref("rankLetter", "Image")}}}},
            {"children",
             {{{"name", "Picture"},
               {"id", "picture"},
               {"components", {Rect(), {{"type", "Image"}, {"raycastTarget", false}}}}},
              {{"name", "RankMark"},
               {"id", "rankMark"},
               {"active", false},
               {"children",
                {{{"name", "RankLetter"},
                  {"id", "rankLetter"},
                  {"components", {Rect(), {{"type", "Image"}, {"raycastTarget", false}}}}}}}},
              {{"name", "Name"},
               {"id", "name"},
               {"components", {Rect(), {{"type", "Text"}, {"raycastTarget", false}}}}}}}};
}

// The root's Animator runs kPreview. Its two buttons call PressStartButton and PressReturnButton
// on the root's UILevelPreviewMenu, and the state names and triggers in kPreview are what that
// menu has to work with. The preview and both rank effects are stored inactive.
json PreviewTemplate() {
    return {{"name", "Preview"},
            {"id", "root"},
            {"active", false},
            {"components",
             {Rect(),
              {{"type", "Image"}},
              {{"type", "Animator"}, {"_controller", "animators/Preview.json"}},
              {{"type", "UILevelPreviewMenu"},
               {"_animator", Ref("root", "Animator")},
               {"_rankTextImage", Ref("rank", "Image")},
               {"_rankTextFX", Ref("rankFX")},
               {"_rankTextSpawnFX", Ref("rankSpawnFX")},
               {"_levelNameText", Ref("name", "Text")}}}},
            {"children",
             {{{"name", "Name"}, {"id", "name"}, {"components", {Rect(), {{"type", "Text"}}}}},
              {{"name", "Subtitle"},
               {"id", "subtitle"},
               {"components",
                {Rect(),
                 {{"type", "Text"}},
                 {{"type", "UILevelSubtitledController"},
                  {"_levelSubtitled", Ref("subtitle", "Text")}}}}},
              {{"name", "RankFX"}, {"id", "rankFX"}, {"active", false}},
              {{"name", "RankSpawnFX"}, {"id", "rankSpawnFX"}, {"active", false}},
              {{"name", "RankText"},
               {"id", "rank"},
               {"components", {Rect(), {{"type", "Image"}, {"raycastTarget", false}}}}},
              ButtonObject("StartButton", "UILevelPreviewMenu", "PressStartButton"),
              ButtonObject("ReturnButton", "UILevelPreviewMenu", "PressReturnButton")}}};
}

// The scene holds no page, card or preview of its own: the builder gets their templates and the
// "pages" root, and UIMainMenu gets the catalogue. The music source is disabled and at volume 0,
// which keeps test runs silent.
json MenuScene() {
    json ranks = json::array();
    // The position in this list is the sprite's index: None is 0, S is 1 and D is 5. WriteContent
    // writes a shape file for the same six names, so a name added here needs its file there too.
    for (const char* r : {"None", "S", "A", "B", "C", "D"})
        ranks.push_back(std::string("sprites/Rank_") + r + ".shape.json");
    return {{"objects",
             {{{"name", "Audio"},
               {"components",
                {{{"type", "AudioManager"},
                  {"_bgm", Ref("music", "AudioBackgroundMusic")},
                  {"_buttonSFX", {{"template", "templates/Click.json"}}}},
                 {{"type", "GameSettingsDataProvider"},
                  {"_gameSettingsData", {{"asset", "assets/GameSettings.json"}}}}}}},
              {{"name", "Music"},
               {"id", "music"},
               {"components",
                {{{"type", "AudioSource"}, {"enabled", false}, {"volume", 0}},
                 {{"type", "AudioBackgroundMusic"}, {"_audio", Ref("music", "AudioSource")}}}}},
              {{"name", "Canvas"},
               {"components",
                {Rect(),
                 {{"type", "Canvas"}},
                 {{"type", "CanvasScaler"},
                  {"uiScaleMode", "ScaleWithScreenSize"},
                  {"referenceResolution", {1080, 1920}}}}},
               {"children", {{{"name", "Pages"}, {"id", "pages"}, {"components", {Rect()}}}}}},
              {{"name", "Builder"},
               {"components",
                {{{"type", "UILevelPageBuilder"},
                  {"_mainMenu", Ref("menu", "UIMainMenu")},
                  {"_levelPage", {{"template", "templates/Page.json"}}},
                  {"_levelCard", {{"template", "templates/Card.json"}}},
                  {"_levelPreview", {{"template", "templates/Preview.json"}}},
                  {"_pageRoot", Ref("pages", "Transform")},
                  {"_settingsMenu", Ref("settings")}}}}},
              {{"name", "MainMenu"},
               {"id", "menu"},
               {"components",
                {{{"type", "UIMainMenu"},
                  {"_levelDataList", {{"asset", "assets/Levels/List.json"}}},
                  {"_rankTextSpriteList", ranks}}}}},
              {{"name", "Settings"}, {"id", "settings"}, {"active", false}}}}};
}

}  // namespace

// The members are already built when the body runs, so WriteContent can use both `content` and the
// levelCount member.
MainMenuFixture::MainMenuFixture(int levelCount) : levelCount(levelCount) {
    engine::Debug::SetConsoleEcho(false);
    WriteContent();
}

MainMenuFixture::~MainMenuFixture() {
    // The runtime goes first, while the log, the preferences and the content folder it was run
    // with still exist.
    rt.reset();
}

std::string MainMenuFixture::LevelName(int index) {
    // The index counts from 0 and the name from 1, padded to two digits: 8 gives "L01S09" and 9
    // gives "L01S10".
    return "L01S" + std::string(index < 9 ? "0" : "") + std::to_string(index + 1);
}

void MainMenuFixture::WriteContent() const {
    // MainMenu leads the project's scene list and the levels follow in catalogue order. Each
    // made-up level gets an empty scene, so that starting it from a preview has something to load.
    json scenes = json::array({"MainMenu"});
    std::vector<std::string> names;
    for (int i = 0; i < levelCount; ++i) {
        names.push_back(LevelName(i));
        scenes.push_back(LevelName(i));
        content.Write("scenes/" + LevelName(i) + ".json", R"({"objects": []})");
        WriteCardPictures(LevelName(i));
    }
    // The screen has the same size as the reference resolution of the canvas in MenuScene, so the
    // canvas needs no scaling.
    content.Write("project.json", json{{"scenes", scenes}, {"screen", {1080, 1920}}}.dump());
    WriteCatalogue(names);
    content.Write("assets/GameSettings.json", R"({"type": "GameSettingsDataHolder"})");
    content.Write("animators/LevelMenu.json", kLevelMenu);
    content.Write("animators/Background.json", kBackground);
    content.Write("animators/Preview.json", kPreview);
    content.Write("templates/Page.json", PageTemplate().dump());
    content.Write("templates/Card.json", CardTemplate().dump());
    content.Write("templates/Preview.json", PreviewTemplate().dump());
    content.Write("templates/Dot.json",
                  json{{"name", "Dot"}, {"components", {Rect(), {{"type", "Image"}}}}}.dump());
    content.Write("templates/Click.json", R"({"name": "ButtonSound"})");
    for (const char* r : {"None", "S", "A", "B", "C", "D"})
        content.Write(std::string("sprites/Rank_") + r + ".shape.json", R"({"shape": "Circle"})");
    content.Write("scenes/MainMenu.json", MenuScene().dump());
}

// Writes one record for each name and a list in the order given. A new name gets no scene and no
// card pictures here, and levelCount stays as it was, so a test that brings its own names adds
// whatever else they need.
void MainMenuFixture::WriteCatalogue(const std::vector<std::string>& names) const {
    // Starting from an explicit array makes an empty catalogue come out as [] instead of null.
    json list = json::array();
    for (const std::string& name : names) {
        const std::string path = "assets/Levels/" + name + ".json";
        content.Write(
            path,
            json{{"type", "LevelDataHolder"},
                 {"SceneName", name},
                 {"LevelSubtitledList",
                  {name + " en", name + " zh-Hant", name + " zh-Hans", name + " ja", name + " ko"}}}
                .dump());
        list.push_back({{"asset", path}});
    }
    content.Write("assets/Levels/List.json",
                  json{{"type", "LevelDataHolderList"}, {"LevelDataList", list}}.dump());
}

void MainMenuFixture::WriteCardPictures(const std::string& level) const {
    const std::string dir = content.Root() + "/resources/Image/UI_LevelCard/";
    // SavePng is given a full path, so the folder has to be there before the first picture; for
    // later levels this call finds it and does nothing.
    std::filesystem::create_directories(dir);
    std::string error;
    // Two plain 2 by 2 pictures in different colours, enough to tell an open card from a locked
    // one.
    engine::PixelImage open{2, 2, std::vector<uint32_t>(4, 0xFF80C0FFu)};
    engine::PixelImage locked{2, 2, std::vector<uint32_t>(4, 0xFF202020u)};
    // EXPECT records a failure and carries on, so the remaining content is still written when one
    // picture fails.
    EXPECT_TRUE(engine::SavePng(open, dir + "Image_UI_LevelCard_" + level + ".png", error));
    EXPECT_TRUE(engine::SavePng(locked, dir + "Image_UI_LockedLevelCard_" + level + ".png", error));
}

// Removing a file that is not there is no error for std::filesystem, so a level without pictures
// may be passed.
void MainMenuFixture::RemoveCardPictures(const std::string& level) const {
    const std::string dir = content.Root() + "/resources/Image/UI_LevelCard/";
    std::filesystem::remove(dir + "Image_UI_LevelCard_" + level + ".png");
    std::filesystem::remove(dir + "Image_UI_LockedLevelCard_" + level + ".png");
}

// A failed ASSERT leaves this method but not the test that called it, and `menu` may then still be
// null.
void MainMenuFixture::LoadMenu() {
    rt = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.contentRoot = content.Root()});
    engine::InstallPresentation(*rt);
    ASSERT_TRUE(rt->LoadSceneNow("MainMenu"));
    // The instance exists once the scene has loaded, so it is fetched after LoadSceneNow. The
    // pointer is borrowed from the runtime and must not be used after `rt` is reset.
    menu = Quillon::Dunmere::UIMainMenu::Instance();
    ASSERT_NE(menu, nullptr);
    Step();
}

// The frame run here sees the key go down. The release is merely queued and reaches the engine
// with the next Step, so a test that depends on the key being up has to run another frame.
void MainMenuFixture::PressKey(const char* key) {
    engine::PlatformEvents::Push({engine::PlatformEvent::Kind::KeyDown, {}, 0, key});
    Step();
    engine::PlatformEvents::Push({engine::PlatformEvent::Kind::KeyUp, {}, 0, key});
}

// The state is checked before each frame, so an animator already there costs none, and once more
// after the last frame. The default of 120 frames is two seconds at 60 a second; a 0.2 second clip
// such as "In" takes about 12. Only layer 0 is looked at.
bool MainMenuFixture::RunUntilState(engine::Animator& animator, const std::string& state,
                                    int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (animator.GetCurrentAnimatorStateInfo(0).IsName(state)) return true;
        Step();
    }
    return animator.GetCurrentAnimatorStateInfo(0).IsName(state);
}

// The first object with this name wins when several share it; null when there is none.
engine::GameObject* MainMenuFixture::Find(const std::string& name) const {
    for (engine::GameObject* o : rt->activeScene().AllObjects())
        if (o->name() == name) return o;
    return nullptr;
}

// Card("L01S01") looks for "LevelCard_L01S01". Null means that either the object or its component
// is missing.
Quillon::Dunmere::UILevelCard* MainMenuFixture::Card(const std::string& level) const {
    engine::GameObject* o = Find("LevelCard_" + level);
    return o ? o->GetComponent<Quillon::Dunmere::UILevelCard>() : nullptr;
}

engine::GameObject* MainMenuFixture::Preview(const std::string& level) const {
    return Find("LevelPreview_" + level);
}

Quillon::Dunmere::UILevelPreviewMenu* MainMenuFixture::PreviewMenu(const std::string& level) const {
    engine::GameObject* o = Preview(level);
    return o ? o->GetComponent<Quillon::Dunmere::UILevelPreviewMenu>() : nullptr;
}

// RunUntilState takes a reference, so check this result for null before passing it on.
engine::Animator* MainMenuFixture::PreviewAnimator(const std::string& level) const {
    engine::GameObject* o = Preview(level);
    return o ? o->GetComponent<engine::Animator>() : nullptr;
}

// Click(Preview("L01S01"), "StartButton") presses that child's button. A missing object, path or
// button is carried along as null and ends in false. The press goes straight to the button, so it
// does not show whether a pointer could reach it, and no frame is run: Step before checking
// anything that takes time.
bool MainMenuFixture::Click(engine::GameObject* object, const std::string& path) {
    engine::Transform* at = object ? &object->transform() : nullptr;
    if (at && !path.empty()) at = at->Find(path);
    engine::Button* button = at ? at->gameObject().GetComponent<engine::Button>() : nullptr;
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    button->Press();
    return true;
}

std::vector<int> MainMenuFixture::ActivePages() const {
    std::vector<int> pages;
    // Page numbers start at 1, and numbers without an object are skipped, so levelCount may exceed
    // the number of pages: five levels fill two pages of four slots. The test is on the page's own
    // active flag, not its parents'.
    for (int p = 1; p <= levelCount; ++p)
        if (engine::GameObject* page = Find("LevelPage" + std::to_string(p));
            page && page->activeSelf())
            pages.push_back(p);
    return pages;
}

// "ButtonSound" is the name in templates/Click.json. This counts the sound objects present in the
// active scene now, so compare the counts before and after a click.
int MainMenuFixture::ButtonSounds() const {
    int count = 0;
    for (engine::GameObject* o : rt->activeScene().AllObjects())
        count += o->name() == "ButtonSound";
    return count;
}

// Empty when no error was logged, so a test can compare it with "" and have the lines shown on
// failure.
std::string MainMenuFixture::Errors() const {
    std::string all;
    for (const engine::LogLine& line : log.lines())
        if (line.level == engine::LogLevel::Error) all += line.text + "\n";
    return all;
}

// Reads the scene active at this moment, which tells whether a started level has replaced the
// menu.
std::string MainMenuFixture::ActiveSceneName() const {
    return rt->activeScene().name();
}

}  // namespace testing_support
