/*
 * Fills one card from the level catalogue and opens its preview when pressed. SetLevel stores the
 * scene name, Initialize looks the record up under it, and the lock state found there drives the
 * button, the picture and the rank mark. Most missing pieces are logged and passed over, so one
 * gap in the scene does not stop the rest of the card from being filled. The rank letters are
 * shared: they come from the main menu's sprite list.
 */
#include "game/ui/mainmenu/UILevelCard.h"

#include <cstdio>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/Sprite.h"
#include "game/ui/mainmenu/UIMainMenu.h"

namespace Quillon::Dunmere {

// Needs _levelName set beforehand, because the lookup, the picture path and the shown name all use
// it.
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
    ShowCardSprite(locked);
    ShowRankMark(locked);
    if (engine::Text* text = _levelNameText.Get()) text->SetText(DisplayName(_levelName));
}

void UILevelCard::ShowCardSprite(bool locked) {
    engine::Image* image = _levelCardImage.Get();
    if (!image) {
        engine::Debug::LogError(
            engine::Format("UILevelCard on '{}' has no _levelCardImage", name()));
        return;
    }
    // For "L01S02" a locked card loads "Image/UI_LevelCard/Image_UI_LockedLevelCard_L01S02". A new
    // level therefore needs two pictures, named after its scene.
    const std::string path = (locked ? LockedLevelCardPath : LevelCardPath) + _levelName;
    engine::Object* found = engine::Resources::Load(path);
    auto* sprite = dynamic_cast<engine::Sprite*>(found);
    // Only a resource of the wrong type is reported here. A path with nothing behind it also
    // leaves the sprite null, but without an error line from this method.
    if (found && !sprite)
        engine::Debug::LogError(engine::Format(
            "UILevelCard on '{}': the resource at '{}' is not a picture", name(), path));
    image->SetSprite(sprite);
    // Without its picture the card keeps the plain face beneath it, name and all.
    image->SetEnabled(sprite != nullptr);
}

void UILevelCard::ShowRankMark(bool locked) {
    // A locked or unplayed card has no mark; the record reads a damaged store as unplayed.
    const LevelRank rank = locked || !_levelData ? LevelRank::None : _levelData->Rank();
    engine::GameObject* mark = _rankMark.Get();
    if (!mark) {
        // A card without a mark object is an error only when there is a rank to show; an unplayed
        // or locked card can do without one.
        if (rank != LevelRank::None)
            engine::Debug::LogError(
                engine::Format("UILevelCard on '{}' has no _rankMark to show the rank {} of '{}'",
                               name(), RankLetter(rank), _levelName));
        return;
    }
    bool shown = rank != LevelRank::None;
    if (shown) {
        const UIMainMenu* menu = UIMainMenu::Instance();
        const auto index = static_cast<size_t>(rank);
        engine::Image* image = _rankMarkImage.Get();
        // The rank's numeric value is the index into the main menu's list, so the order of that
        // list must follow LevelRank. The size check turns a list that is too short into the error
        // below instead of a read past its end.
        engine::Sprite* letter = menu && index < menu->RankTextSpriteList().size()
                                     ? menu->RankTextSpriteList()[index].Get()
                                     : nullptr;
        if (image && letter) {
            image->SetSprite(letter);
        } else {
            engine::Debug::LogError(engine::Format(
                "UILevelCard on '{}': no {} for the rank {} of '{}'; the card shows no mark",
                name(), image ? "rank sprite in the main menu" : "_rankMarkImage", RankLetter(rank),
                _levelName));
            // Hiding the mark keeps it from showing whatever picture it held before, which could
            // be read as a wrong rank.
            shown = false;
        }
    }
    // Set in both cases, so a mark that was active before is also turned off.
    mark->SetActive(shown);
}

void UILevelCard::PressLevelCardButton() {
    if (engine::GameObject* preview = _levelPreviewMenu.Get()) {
        preview->SetActive(true);
        return;
    }
    engine::Debug::LogError(engine::Format(
        "UILevelCard on '{}': no _levelPreviewMenu to open for '{}'", name(), _levelName));
}

// Only stores the two values; nothing on the card changes until Initialize runs.
void UILevelCard::SetLevel(const std::string& levelName, engine::GameObject* previewMenu) {
    _levelName = levelName;
    _levelPreviewMenu = previewMenu;
}

std::string UILevelCard::DisplayName(const std::string& sceneName) {
    int world = 0, stage = 0, read = 0;
    // The %n count is not part of sscanf's result, so 2 means both numbers were read, and
    // comparing `read` with the length rejects trailing text. "L01S02" gives 1, 2 and 6 characters
    // of 6, so "1-2"; "L01S02b" stops at 6 of 7 and stays as it is, as does "L0S1" with its world
    // of 0.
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
    t.Field("_rankMark", &UILevelCard::_rankMark);
    t.Field("_rankMarkImage", &UILevelCard::_rankMarkImage);
    t.Operation("PressLevelCardButton", &UILevelCard::PressLevelCardButton);
}

ENGINE_REGISTER_COMPONENT(UILevelCard);

}  // namespace Quillon::Dunmere
