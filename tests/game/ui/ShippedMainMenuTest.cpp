// The shipped main menu over the shipped catalogue: forty levels make ten full
// pages, and the menu opens on them without a complaint.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentCache.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/Presentation.h"
#include "support/ScopedPrefs.h"
#include "support/UiScene.h"

namespace {

TEST(ShippedMainMenu, FortyLevelsMakeTenFullPagesAndNoErrorLine) {
    engine::Debug::SetConsoleEcho(false);
    engine::PlatformEvents::Clear();
    testing_support::ScopedScreen screen{1080, 1920};
    testing_support::ScopedPrefs prefs;
    engine::LogCapture log;
    engine::Runtime rt;
    engine::ContentCache::Of(rt).AddResourceFolder(std::string(DUNMERE_GENERATED_DIR) +
                                                   "/resources");
    engine::InstallPresentation(rt);
    ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
    rt.RunFrames(30, 1.0f / 60.0f);

    for (int p = 1; p <= 10; ++p) {
        engine::GameObject* page = rt.activeScene().Find("LevelPage" + std::to_string(p));
        ASSERT_NE(page, nullptr) << "page " << p;
        int cards = 0;
        for (engine::Transform* slot : page->transform().Find("LevelMenu")->children())
            cards += slot->childCount() > 0 ? 1 : 0;
        EXPECT_EQ(cards, 4) << "page " << p;
    }
    EXPECT_EQ(rt.activeScene().Find("LevelPage11"), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0);
    engine::PlatformEvents::Clear();
}

}  // namespace
