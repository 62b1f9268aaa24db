/*
 * Sets up one level's card in the menu and opens the preview when it is pressed. Initialize looks
 * the level up by name in the main menu's catalogue, and the lock state it finds decides both
 * whether the button reacts and which picture is loaded. A card made at run time needs SetLevel
 * before Initialize, because the lookup, the picture path and the label all come from _levelName.
 */
#include "game/ui/UILevelCard.h"

#include <cstdio>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/Sprite.h"
#include "game/ui/UIMainMenu.h"

namespace Quillon::Dunmere {

void UILevelCard::Initialize() {
    const UIMainMenu* menu = UIMainMenu::Instance();
    const LevelDataHolderList* list = menu ? menu->LevelDataList() : nullptr;
    if (list)
        _levelData = list->GetLevelData(_levelName);
    else
        engine::Debug::LogError(engine::Format(
            "UILevelCard on '{}': no main menu with a level catalogue to find '{}' in", name(),
            _levelName));
    // A level the catalogue does not know has no lock state: it shows as locked.
    const bool locked = !_levelData || _levelData->IsLocked();
    if (engine::Button* button = _levelCardButton.Get())
        button->SetInteractable(!locked);
    else
        engine::Debug::LogError(
            engine::Format("UILevelCard on '{}' has no _levelCardButton", name()));
    // Runs after the button is set, and a missing button or image does not keep the other parts
    // from being filled in.
    ShowCardSprite(locked);
    if (engine::Text* text = _levelNameText.Get()) text->SetText(DisplayName(_levelName));
}

void UILevelCard::ShowCardSprite(bool locked) {
    engine::Image* image = _levelCardImage.Get();
    if (!image) {
        engine::Debug::LogError(
            engine::Format("UILevelCard on '{}' has no _levelCardImage", name()));
        return;
    }
    // The level name is appended directly to the chosen prefix with no separator added, so the
    // prefix has to bring its own.
    const std::string path = (locked ? LockedLevelCardPath : LevelCardPath) + _levelName;
    engine::Object* found = engine::Resources::Load(path);
    auto* sprite = dynamic_cast<engine::Sprite*>(found);
    // Reports a resource of the wrong type only; a path with nothing at it passes silently and the
    // card goes without a picture.
    if (found && !sprite)
        engine::Debug::LogError(engine::Format(
            "UILevelCard on '{}': the resource at '{}' is not a picture", name(), path));
    image->SetSprite(sprite);
    // Without its picture the card keeps the plain face beneath it, name and all.
    image->SetEnabled(sprite != nullptr);
}

void UILevelCard::PressLevelCardButton() {
    // The lock is not tested here: Initialize has already made a locked card's button
    // non-interactable.
    if (engine::GameObject* preview = _levelPreviewMenu.Get()) {
        preview->SetActive(true);
        return;
    }
    engine::Debug::LogError(engine::Format(
        "UILevelCard on '{}': no _levelPreviewMenu to open for '{}'", name(), _levelName));
}

void UILevelCard::SetLevel(const std::string& levelName, engine::GameObject* previewMenu) {
    _levelName = levelName;
    _levelPreviewMenu = previewMenu;
}

std::string UILevelCard::DisplayName(const std::string& sceneName) {
    int world = 0, stage = 0, read = 0;
    // %n stores how many characters were read and does not add to the result of sscanf, hence the
    // 2. "L2S13" gives 2, 13 and read 5, equal to its length, so the card shows "2-13". "L2S13b"
    // also reads 5 but is 6 long, and "L0S1" has world 0, so both keep their full name.
    if (std::sscanf(sceneName.c_str(), "L%dS%d%n", &world, &stage, &read) == 2 &&
        read == static_cast<int>(sceneName.size()) && world > 0 && stage > 0)
        return engine::Format("{}-{}", world, stage);
    return sceneName;
}

void UILevelCard::Reflect(engine::TypeBuilder<UILevelCard>& t) {
    t.Field("_levelName", &UILevelCard::_levelName);
    t.Field("_levelCardButton", &UILevelCard::_levelCardButton);
    t.Field("_levelCardImage", &UILevelCard::_levelCardImage);
    t.Field("_levelNameText", &UILevelCard::_levelNameText);
    t.Field("_levelPreviewMenu", &UILevelCard::_levelPreviewMenu);
    t.Operation("PressLevelCardButton", &UILevelCard::PressLevelCardButton);
}

ENGINE_REGISTER_COMPONENT(UILevelCard);

}  // namespace Quillon::Dunmere
