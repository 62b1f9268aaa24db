/*
 * Renders level cards through the dunmere binary and checks the images it leaves on disk. The
 * first test builds a content folder whose catalogue holds a single record, runs the binary on it,
 * then compares the files written and the pixels of the plain card with those of the locked one.
 * The second renders nothing and looks for cards in the generated folder, so that folder has to be
 * filled before the tests run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "support/Pixels.h"
#include "support/RunBinary.h"
#include "support/TestContent.h"

using testing_support::PixelAt;

namespace {

namespace fs = std::filesystem;

// A file that fails to load is reported here with the loader's message and comes back as an empty
// image, so the caller's size check is what stops the test.
engine::PixelImage Read(const fs::path& file) {
    std::string error;
    std::unique_ptr<engine::Sprite> sprite = engine::Sprite::LoadFile(file.string(), error);
    EXPECT_NE(sprite, nullptr) << error;
    return sprite ? sprite->image() : engine::PixelImage{};
}

// Mean of the three colour channels over all pixels. Alpha is left out, so transparent corners
// count with whatever colour they hold. The image must not be empty, as the sum is divided by its
// area.
double Brightness(const engine::PixelImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const auto p = PixelAt(image, x, y);
            sum += p.r + p.g + p.b;
        }
    return sum / (3.0 * image.width * image.height);
}

// Pixels lie row after row, width entries to a row, with alpha in the top byte: 0xFF000000 shifted
// right by 24 gives 255.
int Alpha(const engine::PixelImage& image, int x, int y) {
    return static_cast<int>(image.pixels[static_cast<size_t>(y) * image.width + x] >> 24);
}

// The shipped content with a catalogue of its own: the one thing that decides
// which cards are drawn.
fs::path ContentWithCatalogue(const std::string& records) {
    // The resources folder is skipped so that the list written below is the only catalogue there.
    // The records go between the brackets as they are, so several need commas between them.
    const fs::path root = testing_support::FreshDir("level-cards-content");
    for (const auto& entry : fs::directory_iterator(DUNMERE_CONTENT_DIR))
        if (entry.path().filename() != "resources")
            testing_support::MirrorShippedFolder(entry.path(), root / entry.path().filename());
    fs::create_directories(root / "resources/DatasheetAsset/LevelData");
    testing_support::WriteText(
        root / "resources/DatasheetAsset/LevelData/LevelDataList.json",
        R"({"type": "LevelDataHolderList", "LevelDataList": [)" + records + "]}");
    return root;
}

TEST(LevelCards, EachRecordOfTheCatalogueGetsItsCardAndItsLockedCard) {
    const fs::path content = ContentWithCatalogue(R"({"asset": "assets/LevelData/L01S02.json"})");
    const fs::path out = testing_support::FreshDir("level-cards");
    std::string log;
    ASSERT_EQ(testing_support::RunDunmere(
                  {"--content", content.string(), "--render-level-cards", out.string()}, &log),
              0)
        << log;
    std::vector<std::string> written;
    for (const auto& f : fs::directory_iterator(out / "Image/UI_LevelCard"))
        written.push_back(f.path().filename().string());
    // A directory is walked in no set order, so the names are sorted before they are compared with
    // the expected list.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"Image_UI_LevelCard_L01S02.png",
                                                 "Image_UI_LockedLevelCard_L01S02.png"}));

    const engine::PixelImage card = Read(out / "Image/UI_LevelCard/Image_UI_LevelCard_L01S02.png");
    const engine::PixelImage locked =
        Read(out / "Image/UI_LevelCard/Image_UI_LockedLevelCard_L01S02.png");
    ASSERT_EQ(card.width, 378);
    ASSERT_EQ(card.height, 672);
    EXPECT_EQ(Alpha(card, 0, 0), 0) << "rounded corners";
    EXPECT_EQ(Alpha(card, card.width / 2, card.height / 2), 255);
    EXPECT_LT(Brightness(locked), Brightness(card) * 0.8) << "the locked card is darker";
    // For a 378 by 672 card this samples x 149, y 376, off the exact centre. A sum above 600 means
    // the channels average more than 200, near white.
    const auto mark = PixelAt(locked, locked.width / 2 - 40, locked.height / 2 + 40);
    EXPECT_GT(mark.r + mark.g + mark.b, 600) << "with the lock mark in the middle";
}

TEST(LevelCards, TheShippedBuildDrewEveryLevel) {
    // Two kinds for each of two levels make four files; only their presence is checked, not their
    // pixels.
    for (const char* level : {"L01S01", "L01S02"})
        for (const char* kind : {"Image_UI_LevelCard_", "Image_UI_LockedLevelCard_"})
            EXPECT_TRUE(
                fs::exists(fs::path(DUNMERE_GENERATED_DIR) / "resources/Image/UI_LevelCard" /
                           (std::string(kind) + level + ".png")))
                << kind << level;
}

}  // namespace
