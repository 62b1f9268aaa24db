// The shipped main menu over the shipped catalogue: a page for every four
// levels, the last one holding what is left, and the menu opens on them
// without a complaint.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentCache.h"
#include "engine/platform/Presentation.h"
#include "game/data/LevelDataHolderList.h"
#include "game/ui/mainmenu/UILevelCard.h"
#include "support/JsonFile.h"
#include "support/ScopedPrefs.h"
#include "support/UiScene.h"

namespace {

using Quillon::Dunmere::LevelDataHolderList;
using Quillon::Dunmere::UILevelCard;

TEST(ShippedMainMenu, EachFourLevelsOfTheCatalogueMakeAPageAndNoErrorLine) {
    const int levels = static_cast<int>(
        testing_support::ReadContentJson(
            "resources/DatasheetAsset/LevelData/LevelDataList.json")["LevelDataList"]
            .size());
    // With no levels the page count would be zero, the loop below would check nothing, and the
    // test would pass over an empty catalogue.
    ASSERT_GT(levels, 0);
    const int perPage = LevelDataHolderList::RecordsPerPage;
    // Rounds up so that a remainder gets a page of its own: with 4 to a page, 9 levels give (9 +
    // 3) / 4 = 3 pages and 8 levels give 2.
    const int pages = (levels + perPage - 1) / perPage;
    engine::Debug::SetConsoleEcho(false);
    testing_support::ScopedScreen screen{1080, 1920};
    testing_support::ScopedPrefs prefs;
    // Capturing starts before the runtime exists, so errors logged while the scene loads count as
    // well.
    engine::LogCapture log;
    engine::Runtime rt;
    engine::ContentCache::Of(rt).AddResourceFolder(std::string(DUNMERE_GENERATED_DIR) +
                                                   "/resources");
    engine::InstallPresentation(rt);
    ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
    rt.RunFrames(30, 1.0f / 60.0f);

    for (int p = 1; p <= pages; ++p) {
        engine::GameObject* page = rt.activeScene().Find("LevelPage" + std::to_string(p));
        ASSERT_NE(page, nullptr) << "page " << p;
        int cards = 0;
        // Each slot adds one at most, and a slot without a card adds nothing.
        for (engine::Transform* slot : page->transform().Find("LevelMenu")->children())
            cards += slot->gameObject().GetComponentInChildren<UILevelCard>(true) != nullptr;
        // The last page takes the remainder: 9 levels on 3 pages leave 9 - 4 * 2 = 1 card, while 8
        // levels on 2 pages leave a full 4.
        EXPECT_EQ(cards, p < pages ? perPage : levels - perPage * (pages - 1)) << "page " << p;
    }
    // One page too many would pass the loop unseen, so the next number must find nothing.
    EXPECT_EQ(rt.activeScene().Find("LevelPage" + std::to_string(pages + 1)), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
