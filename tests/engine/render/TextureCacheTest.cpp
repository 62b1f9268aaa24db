// How many shape rasters the cache keeps while a shape changes size every
// frame: small ones for a while, large ones only within a budget of bytes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/detail/TextureCache.h"

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    engine::detail::TextureCache cache;
    std::unique_ptr<engine::Sprite> panel = engine::Sprite::FromShape("panel", {});

    // One frame that draws the panel at `size` pixels square.
    uint64_t Frame(int size) {
        uint64_t serial = cache.ForShape(*panel, size, size, 100, {}).serial;
        cache.EndFrame();
        return serial;
    }
};

TEST_F(TextureCacheTest, SmallSizesStayCachedWhileTheyMayComeBack) {
    for (int i = 0; i < 40; ++i) Frame(20 + i);
    EXPECT_EQ(cache.count(), 40);
}

TEST_F(TextureCacheTest, LargeSizesBeyondTheBudgetGoAtOnce) {
    // A megabyte and more each: a panel growing on an animator at full screen.
    for (int i = 0; i < 24; ++i) Frame(1100 + i);
    EXPECT_LE(cache.count(), 16);
    uint64_t last = Frame(1123);
    EXPECT_EQ(Frame(1123), last) << "the size in use is not drawn again";
}

}  // namespace
