/*
 * Checks how a tile layer is composed into one picture and how its renderer shares that picture.
 * The flip cases call the composing function directly on a map of one cell and compare all four
 * pixels. The other tests write a fixture map to disk, load its scene through a runtime and spawn
 * the same part twice. A renderer has no sprite until PrepareToDraw is called, so that call has to
 * come before its picture is read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/TiledMap.h"
#include "engine/render/TileLayerRenderer.h"
#include "support/CaseName.h"
#include "support/MapFixture.h"
#include "support/TestContent.h"

using engine::PixelImage;
using engine::TiledMap;
using testing_support::kFixtureTileColours;

namespace {

// One tile of 2 x 2 pixels, a b over c d, in a map of one cell.
constexpr uint32_t a = 0xFF0000FF, b = 0xFF00FF00, c = 0xFFFF0000, d = 0xFFFFFFFF;

struct FlipCase {
    const char* name;
    // Zero leaves the tile as it is; otherwise Tiled's flip bits, combined with OR.
    uint32_t flags;
    std::vector<uint32_t> drawn;  // top row first
};

class TileFlips : public ::testing::TestWithParam<FlipCase> {};

// Tiled swaps the axes first and then flips, so a tile turned a quarter is
// diagonal plus horizontal.
TEST_P(TileFlips, TurnTheTileAsTiledDoes) {
    // One cell, one tileset and one tile of 2 x 2 pixels, so the composed picture is exactly the
    // tile after its flips.
    TiledMap map;
    map.width = map.height = 1;
    map.tileWidth = map.tileHeight = 2;
    engine::TiledTileset tileset;
    tileset.tileCount = tileset.columns = 1;
    tileset.tileWidth = tileset.tileHeight = 2;
    tileset.image = "tile.png";
    map.tilesets.push_back(tileset);
    engine::TiledTileLayer layer;
    layer.width = layer.height = 1;
    // Tiled keeps the flip flags in the highest bits of the cell's number, above the tile id. Tile
    // 1 stays tile 1 with any of them set, provided the composer masks them off before the lookup.
    layer.cells = {1u | GetParam().flags};
    PixelImage picture{2, 2, {a, b, c, d}};
    // Pictures are fetched by name through this callback. The pointer refers to the local picture,
    // which outlives the call; another name would get null.
    PixelImage out = engine::ComposeTileLayer(map, layer, [&](const std::string& image) {
        return image == "tile.png" ? &picture : nullptr;
    });
    EXPECT_EQ(out.pixels, GetParam().drawn);
}

// The quarter turn traced: a b over c d becomes a c over b d when the axes are swapped, and
// flipping each row then gives c a over d b. Flipping before the swap would give b d over a c, a
// turn the other way.
INSTANTIATE_TEST_SUITE_P(
    Flags, TileFlips,
    ::testing::Values(FlipCase{"AsDrawn", 0, {a, b, c, d}},
                      FlipCase{"Horizontal", TiledMap::FlippedHorizontally, {b, a, d, c}},
                      FlipCase{"Vertical", TiledMap::FlippedVertically, {c, d, a, b}},
                      FlipCase{"Diagonal", TiledMap::FlippedDiagonally, {a, c, b, d}},
                      FlipCase{"QuarterTurnClockwise",
                               TiledMap::FlippedDiagonally | TiledMap::FlippedHorizontally,
                               {c, a, d, b}}),
    testing_support::CaseName());

// The fixture's ground layer drawn from both its tilesets' pictures, the
// embedded one and the external one beside the map.
TEST(TileLayerRendererTest, PutsTheLayersTilesTogetherOnceFromTheirTilesets) {
    // The map and its pictures have to be on disk before the runtime is made on this root and
    // loads the scene.
    testing_support::TempContent content("tile-layer-renderer");
    testing_support::WriteMapFixture(content, testing_support::FixtureMap());
    engine::Runtime rt({.contentRoot = content.Root()});
    ASSERT_TRUE(rt.LoadSceneNow("Mapped"));
    auto* holder = rt.activeScene().Find("Holder")->GetComponent<testing_support::MapDial>();
    // Two stages spawned from the same part, to see whether they share one composed picture.
    engine::GameObject* first = engine::Instantiate(*holder->_part, {0, 0, 0});
    engine::GameObject* second = engine::Instantiate(*holder->_part, {0, 0, 0});
    auto renderer = [](engine::GameObject* stage) {
        return stage->transform()
            .Find("Ground")
            ->gameObject()
            .GetComponent<engine::TileLayerRenderer>();
    };
    EXPECT_EQ(renderer(first)->sprite(), nullptr) << "nothing is put together before a draw";
    renderer(first)->PrepareToDraw();
    const engine::Sprite* sprite = renderer(first)->sprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size(), engine::Vector2(8, 6)) << "the map in units";
    const PixelImage& image = sprite->image();
    // Reads the pixel in the middle of a 16 pixel cell, with rows counted from the top. Cell (5,
    // 3) is x 5 * 16 + 8 = 88 and y 3 * 16 + 8 = 56.
    auto cell = [&](int column, int row) {
        return image.pixels[(row * 16 + 8) * image.width + column * 16 + 8];
    };
    EXPECT_EQ(cell(5, 3), kFixtureTileColours[0]);
    // The flip bits must not leak into the tile id, or this cell would find the wrong tile or
    // none.
    EXPECT_EQ(cell(6, 3), kFixtureTileColours[1]) << "a flipped tile of one colour";
    EXPECT_EQ(cell(7, 0), kFixtureTileColours[5]) << "from the external tileset";
    EXPECT_EQ(cell(0, 0), 0u) << "no tile, nothing drawn";
    renderer(second)->PrepareToDraw();
    // Compares addresses, not pixels: the second renderer must be given the very same sprite
    // object.
    EXPECT_EQ(renderer(second)->sprite(), sprite) << "a stage spawned again draws the same picture";
}

// A tileset picture whose header reads but whose pixels do not decode: the map
// still loads, the failure is said once for every stage drawn from it, and its
// tiles stand in as plain ground so the player still sees where it is solid.
TEST(TileLayerRendererTest, APictureThatDoesNotDecodeIsSaidOnceAndDrawnPlain) {
    testing_support::TempContent content("tile-layer-undecodable");
    testing_support::WriteMapFixture(content, testing_support::FixtureMap());
    const std::string picture = content.Root() + "/levels/tiles.png";
    std::string bytes;
    {
        std::ifstream in(picture, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Cutting 20 bytes from more than 60 leaves over 40, past the 33 that a PNG's signature and
    // header chunk take. It also keeps the unsigned subtraction below from wrapping.
    ASSERT_GT(bytes.size(), 60u);
    bytes.resize(bytes.size() - 20);  // the pixel data cut short, the header whole
    testing_support::WriteText(picture, bytes);
    engine::Debug::SetConsoleEcho(false);
    // Capturing starts before the runtime exists, so errors from loading the scene would be
    // counted as well.
    engine::LogCapture log;
    engine::Runtime rt({.contentRoot = content.Root()});
    ASSERT_TRUE(rt.LoadSceneNow("Mapped"));
    auto* holder = rt.activeScene().Find("Holder")->GetComponent<testing_support::MapDial>();
    // With one stage a message repeated for every stage would go unnoticed; the second pass makes
    // it show up in the count.
    for (int stage = 0; stage < 2; ++stage) {
        engine::GameObject* made = engine::Instantiate(*holder->_part, {0, 0, 0});
        auto* renderer = made->transform()
                             .Find("Ground")
                             ->gameObject()
                             .GetComponent<engine::TileLayerRenderer>();
        renderer->PrepareToDraw();
        // A picture that fails to decode must still give a sprite, since the grey tiles are drawn
        // into it.
        ASSERT_NE(renderer->sprite(), nullptr);
        const PixelImage& image = renderer->sprite()->image();
        // The middle of cell (5, 3), which comes from the tileset whose file was cut short.
        EXPECT_EQ(image.pixels[(3 * 16 + 8) * image.width + 5 * 16 + 8], 0xFF808080u)
            << "a tile of the broken picture stands in grey";
        // The middle of cell (7, 0), from the external tileset: one bad picture must not affect
        // tiles of another.
        EXPECT_EQ(image.pixels[8 * image.width + 7 * 16 + 8], kFixtureTileColours[5])
            << "the other tileset draws as ever";
    }
    // Exactly one error for both stages. The loop then passes over lines of other levels and
    // checks that the error names the picture and the reason.
    ASSERT_EQ(log.ErrorCount(), 1);
    for (const engine::LogLine& line : log.lines()) {
        if (line.level != engine::LogLevel::Error) continue;
        EXPECT_NE(line.text.find("its picture levels/tiles.png: cannot be decoded"),
                  std::string::npos)
            << line.text;
    }
}

}  // namespace
