/*
 * Runs the main menu from waking to teardown. Awake makes this menu the current one and
 * initialises the cards, Start picks one level page, shows it and schedules the music, and
 * OnDestroy gives up the registrations. The page number comes from a request left by OpenPageNext
 * or else from the stored last level, and goes through PageToOpen before it indexes the page
 * lists.
 */
#include "game/ui/mainmenu/UIMainMenu.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/audio/AudioBackgroundMusic.h"
#include "game/common/UniqueInstance.h"
#include "game/data/PrefsKeys.h"
#include "game/ui/common/MenuAnimatorNames.h"
#include "game/ui/mainmenu/UILevelCard.h"

namespace Quillon::Dunmere {

void UIMainMenu::Awake() {
    // Both registrations come before the cards, so a card's Initialize can already reach this menu
    // through Instance().
    UniqueInstanceOf<UIMainMenu>() = this;
    BindCurrent(this);
    for (const auto& card : _levelCardList)
        if (UILevelCard* c = card.Get()) c->Initialize();
    _cardsInitialized = true;
}

void UIMainMenu::Start() {
    CheckUniqueInstance(UniqueInstanceOf<UIMainMenu>(), this);
    const int stored = engine::PlayerPrefs::GetInt(PrefsKeys::LastPlayedLevel, 1);
    int& pageNext = PageNext();
    const int page = PageToOpen(pageNext > 0 ? pageNext : stored);
    // pageNext refers to the run's own storage, so clearing it spends the request; left set, it
    // would open the same page again in the next menu.
    pageNext = 0;
    if (page > 0) {
        _baseMenuList[page]->SetActive(true);
        if (engine::Animator* levels = _levelMenuAnimatorList[page].Get())
            levels->SetTrigger(MenuAnimatorNames::Trigger::DefaultStart);
        else
            engine::Debug::LogError(engine::Format(
                "UIMainMenu on '{}': page {} has no level menu animator to start", name(), page));
    }
    Invoke("ActiveBGM", BGMDelay);
}

void UIMainMenu::OnDestroy() {
    ReleaseUniqueInstance(UniqueInstanceOf<UIMainMenu>(), this);
    ReleaseCurrent(this);
}

// first and last become the lowest and highest filled entries. Counting starts at 1, so 0 is free
// to mean that none was found. With pages 1 to 3, a stored 2 opens 2, a stored 7 opens 3 and a
// stored 0 opens 1.
int UIMainMenu::PageToOpen(int stored) const {
    int first = 0, last = 0;
    for (int p = 1; p < static_cast<int>(_baseMenuList.size()); ++p) {
        if (!_baseMenuList[p]) continue;
        if (first == 0) first = p;
        last = p;
    }
    if (first == 0) {
        engine::Debug::LogError(
            engine::Format("UIMainMenu on '{}': there is no level page to open", name()));
        return 0;
    }
    if (stored >= first && stored <= last && _baseMenuList[stored]) return stored;
    // A damaged store or a catalogue that shrank: the nearest page still shows the levels.
    int nearest = stored < first ? first : last;
    if (stored >= first && stored <= last)
        while (!_baseMenuList[nearest]) --nearest;
    engine::Debug::LogError(engine::Format(
        "UIMainMenu on '{}': stored \"{}\" {} names no page (pages {} to {}); page {} opens",
        name(), PrefsKeys::LastPlayedLevel, stored, first, last, nearest));
    return nearest;
}

void UIMainMenu::AddLevelPage(engine::GameObject* page, engine::Animator* levelMenuAnimator) {
    if (_baseMenuList.empty()) _baseMenuList.emplace_back();
    if (_levelMenuAnimatorList.empty()) _levelMenuAnimatorList.emplace_back();
    // Both lists grow together, even for a null animator, because Start uses one page number for
    // both.
    _baseMenuList.emplace_back(page);
    _levelMenuAnimatorList.emplace_back(levelMenuAnimator);
}

void UIMainMenu::AddLevelCard(UILevelCard* card) {
    _levelCardList.emplace_back(card);
    // Before Awake a card only waits in the list, as Awake goes through it later.
    if (_cardsInitialized && card) card->Initialize();
}

void UIMainMenu::ChangeLanguage() {
    engine::Debug::Log("change");
    if (!ChangeLanguageAction.empty()) ChangeLanguageAction.Invoke();
}

void UIMainMenu::ActiveBGM() {
    AudioBackgroundMusic::FadeInSceneMusic(*this, BGMFadeTime);
}

void UIMainMenu::Reflect(engine::TypeBuilder<UIMainMenu>& t) {
    t.Field("_levelDataList", &UIMainMenu::_levelDataList);
    t.Field("_baseMenuList", &UIMainMenu::_baseMenuList);
    t.Field("_levelMenuAnimatorList", &UIMainMenu::_levelMenuAnimatorList);
    t.Field("_rankTextSpriteList", &UIMainMenu::_rankTextSpriteList);
    t.Field("_levelCardList", &UIMainMenu::_levelCardList);
    t.Operation("ChangeLanguage", &UIMainMenu::ChangeLanguage);
    t.Operation("ActiveBGM", &UIMainMenu::ActiveBGM);
}

ENGINE_REGISTER_COMPONENT(UIMainMenu);

}  // namespace Quillon::Dunmere
