/*
 * Checks that the static PlayerPrefs facade passes calls to the store it was given, and falls back
 * to a separate store in memory when it has none. The facade holds a pointer and the tests own the
 * stores, so the fixture detaches it after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetConsoleEcho(false); }
    void TearDown() override { PlayerPrefs::SetStore(nullptr); }
};

TEST_F(PlayerPrefsTest, ForwardsToTheStoreThatWasSet) {
    std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
    PlayerPrefs::SetStore(store.get());
    LogCapture log;

    EXPECT_EQ(PlayerPrefs::Store(), store.get());
    EXPECT_FALSE(PlayerPrefs::HasKey("facade.coins"));
    EXPECT_EQ(PlayerPrefs::GetInt("facade.coins", 3), 3);
    PlayerPrefs::SetInt("facade.coins", 40);
    PlayerPrefs::SetString("facade.name", "Wren");

    // Reading from the store itself shows that the facade wrote there and not to its fallback.
    EXPECT_EQ(store->GetInt("facade.coins"), 40);
    EXPECT_EQ(PlayerPrefs::GetString("facade.name", "x"), "Wren");
    EXPECT_TRUE(PlayerPrefs::HasKey("facade.name"));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(PlayerPrefsTest, WithoutAStoreUsesMemoryAndReportsOnce) {
    std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
    PlayerPrefs::SetStore(store.get());
    // This key exists in the real store alone, so its absence after detaching shows that the
    // fallback is separate.
    PlayerPrefs::SetInt("facade.only-in-store", 1);
    PlayerPrefs::SetStore(nullptr);
    LogCapture log;

    EXPECT_EQ(PlayerPrefs::Store(), nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("facade.only-in-store"));
    PlayerPrefs::SetInt("facade.fallback", 9);
    PlayerPrefs::SetString("facade.fallback-name", "Wren");
    EXPECT_EQ(PlayerPrefs::GetInt("facade.fallback"), 9);
    EXPECT_EQ(PlayerPrefs::GetString("facade.fallback-name"), "Wren");

    // Five reads and writes went to the fallback, yet one error is expected.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(log.Count("PlayerPrefs used before a store was opened"), 1);
    // The default of -1 coming back shows that the fallback write did not leak into the detached
    // store.
    EXPECT_EQ(store->GetInt("facade.fallback", -1), -1);
}

}  // namespace
}  // namespace engine
