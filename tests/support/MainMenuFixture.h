// A main-menu scene for the menu tests, built from small templates of its own:
// a catalogue of `levelCount` records (L01S01, L01S02, ...), the page builder
// and UIMainMenu, both card pictures and a scene for every level. Tests change
// the content before LoadMenu.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/ui/mainmenu/UILevelCard.h"
#include "game/ui/mainmenu/UILevelPreviewMenu.h"
#include "game/ui/mainmenu/UIMainMenu.h"
#include "support/ScopedPrefs.h"
#include "support/TestContent.h"

namespace testing_support {

class MainMenuFixture : public ::testing::Test {
protected:
    explicit MainMenuFixture(int levelCount = 5);
    ~MainMenuFixture() override;

    static std::string LevelName(int index);  // 0 is "L01S01"
    // Writes or removes both card pictures of a level under content/resources.
    void WriteCardPictures(const std::string& level) const;
    void RemoveCardPictures(const std::string& level) const;
    // The catalogue lists these names instead of the made-up levels.
    void WriteCatalogue(const std::vector<std::string>& names) const;

    // Loads the menu scene and runs its first frame, in which the page opens.
    void LoadMenu();
    void Step(int frames = 1) { rt->RunFrames(frames, 1.0f / 60.0f); }
    void PressKey(const char* key);
    bool RunUntilState(engine::Animator& animator, const std::string& state, int maxFrames = 120);

    engine::GameObject* Find(const std::string& name) const;
    Quillon::Dunmere::UILevelCard* Card(const std::string& level) const;
    engine::GameObject* Preview(const std::string& level) const;
    Quillon::Dunmere::UILevelPreviewMenu* PreviewMenu(const std::string& level) const;
    engine::Animator* PreviewAnimator(const std::string& level) const;
    // Clicks the button of `object` or of its descendant at `path`; false when that
    // button is missing, hidden or not interactable.
    bool Click(engine::GameObject* object, const std::string& path = "");
    // Pages whose object is active, by number.
    std::vector<int> ActivePages() const;
    int ButtonSounds() const;
    // Every error line so far, one a line, for failure messages.
    std::string Errors() const;
    std::string ActiveSceneName() const;

    int levelCount;
    TempContent content{"main-menu"};
    ScopedPrefs prefs;
    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> rt;
    Quillon::Dunmere::UIMainMenu* menu = nullptr;

private:
    void WriteContent() const;
};

}  // namespace testing_support
