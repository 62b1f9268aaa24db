// The main-menu scene's controller: holds the level catalogue and the rank
// pictures for every card and preview, initialises the cards, opens the page
// of the level played last, starts the music, and lets localized texts know
// when the language changes.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/data/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/common/UniqueInstance.h"
#include "game/data/LevelDataHolderList.h"
#include "game/localization/ILanguageChangeSource.h"

namespace Quillon::Dunmere {

class UILevelCard;

class UIMainMenu : public engine::Component, public ILanguageChangeSource {
public:
    static constexpr float BGMDelay = 1.0f;
    static constexpr float BGMFadeTime = 2.0f;

    static UIMainMenu* Instance() { return UniqueInstanceOf<UIMainMenu>(); }

    // Refresh callbacks of the scene's localized texts.
    engine::Action<> ChangeLanguageAction;
    engine::Action<>& LanguageChangedAction() override { return ChangeLanguageAction; }

    LevelDataHolderList* LevelDataList() const { return _levelDataList.Get(); }
    // Indexed by rank: 0 None, 1 S ... 5 D.
    const std::vector<engine::Ref<engine::Sprite>>& RankTextSpriteList() const {
        return _rankTextSpriteList;
    }
    void ChangeLanguage();

    // Pages and cards built from the catalogue join the lists here. Page numbers
    // start at 1, so the first page added also puts the unused entry 0 in place; a
    // card added after the cards were initialised is initialised at once.
    void AddLevelPage(engine::GameObject* page, engine::Animator* levelMenuAnimator);
    void AddLevelCard(UILevelCard* card);
    // The page `stored` names, or the nearest page there is (with an error line);
    // 0 when there is no page at all.
    int PageToOpen(int stored) const;
    // The next main menu to open shows `page` instead of the page of the level played
    // last, once: a replay watched from a preview comes back to the preview's page
    // without storing anything.
    static void OpenPageNext(int page) { PageNext() = page; }

    // Called by the delayed call one second after the menu opens.
    void ActiveBGM();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<UIMainMenu>& t);

private:
    // The page the next menu opens at instead of the stored one, once; each run has its own.
    struct PageNextTag;
    static int& PageNext() { return engine::RunLocal<int, PageNextTag>(); }
    engine::Ref<LevelDataHolderList> _levelDataList;
    std::vector<engine::Ref<engine::GameObject>> _baseMenuList;
    std::vector<engine::Ref<engine::Animator>> _levelMenuAnimatorList;
    std::vector<engine::Ref<engine::Sprite>> _rankTextSpriteList;
    std::vector<engine::Ref<UILevelCard>> _levelCardList;
    bool _cardsInitialized = false;
};

}  // namespace Quillon::Dunmere
