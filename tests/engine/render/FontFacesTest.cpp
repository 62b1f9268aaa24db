// Fonts drawn from a folder of per-face cuts, as the web build draws them: base
// alone draws Latin and asks once for the face of a character it lacks; the
// face's file, once arrived, draws what the collection draws; a damaged file is
// an error line and the face goes on drawing from base.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Presentation.h"
#include "engine/render/Camera.h"
#include "engine/render/FontFaces.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Text.h"
#include "support/CaseName.h"
#include "support/LogMatch.h"
#include "support/TestContent.h"
#include "support/TestFolder.h"
#include "support/UiScene.h"
#include "support/WebFonts.h"

namespace {

namespace fs = std::filesystem;
using engine::FontFaces;
using testing_support::TestFolder;

constexpr int kKorean = 1;
constexpr int kSize = 40;
const std::u32string kLatin = U"Hello";
const std::u32string kHangul = U"안녕하세요";

// Cuts made once per test from a scene with a greeting in every language; the
// font folder starts with base.otf only, as the page does, and the face files
// wait in `cut` until the hook asks for them.
class FaceFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("scenes/S.json",
                      testing_support::TranslatedTextScene(
                          R"(["Hello", "你好嗎", "你好吗", "こんにちは", "안녕하세요"])"));
        testing_support::CutFonts(content.Root(), cut);
        fs::copy_file(cut + "/base.otf", folder.File("base.otf"));
        faces.UseFaceFolder(folder.Path());
        faces.SetFetchHook([this](int face, const std::string& path) {
            asks.emplace_back(face, path);
            if (deliverAtOnce) Deliver(face);
        });
    }
    void Deliver(int face) {
        const std::string name = "face" + std::to_string(face) + ".otf";
        fs::copy_file(cut + "/" + name, folder.File(name), fs::copy_options::overwrite_existing);
        faces.FaceArrived(face);
    }
    std::vector<char> Pixels(FontFaces& from, int face, char32_t ch) {
        const engine::PixelImage* image = from.Glyph(face, kSize, ch);
        if (!image) return {};
        const auto* bytes = reinterpret_cast<const char*>(image->pixels.data());
        return {bytes, bytes + image->pixels.size() * sizeof(uint32_t)};
    }

    testing_support::TempContent content{"face-folder-content"};
    std::string cut = testing_support::FreshDir("face-folder-cut").string();
    TestFolder folder;
    engine::LogCapture log;
    FontFaces faces;
    std::vector<std::pair<int, std::string>> asks;
    bool deliverAtOnce = false;
};

TEST_F(FaceFolderTest, BaseAloneDrawsLatinAndAsksOnceForTheFaceOfAKoreanText) {
    ASSERT_TRUE(faces.Available()) << "base.otf opens";
    for (int face = 0; face < 4; ++face)
        for (char32_t ch : kLatin) EXPECT_GT(faces.Advance(face, kSize, ch), 0) << face;
    EXPECT_GT(faces.Line(kKorean, kSize).lineSkip, 0);
    EXPECT_TRUE(asks.empty()) << "Latin is in base";
    EXPECT_FALSE(faces.HasGlyph(kKorean, kHangul[0]));
    faces.Advance(kKorean, kSize, kHangul[1]);
    faces.Glyph(kKorean, kSize, kHangul[2]);
    EXPECT_EQ(asks, (std::vector<std::pair<int, std::string>>{{1, folder.File("face1.otf")}}));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(FaceFolderTest, AnArrivedFaceDrawsWhatTheCollectionDraws) {
    FontFaces collection;
    ASSERT_TRUE(collection.Available()) << "fonts-noto-cjk must be installed";
    // Measured and drawn from base first, as a frame does before the file is there.
    for (char32_t ch : kHangul) {
        EXPECT_FALSE(faces.HasGlyph(kKorean, ch));
        faces.Advance(kKorean, kSize, ch);
        faces.Glyph(kKorean, kSize, ch);
    }
    const int before = faces.Generation();
    Deliver(kKorean);
    EXPECT_NE(faces.Generation(), before) << "what was drawn from base is to be drawn again";
    const FontFaces::LineMetrics line = faces.Line(kKorean, kSize);
    const FontFaces::LineMetrics expected = collection.Line(kKorean, kSize);
    EXPECT_EQ(line.ascent, expected.ascent);
    EXPECT_EQ(line.lineSkip, expected.lineSkip);
    // The cut keeps the hints, so the web build draws the desktop build's pixels.
    for (char32_t ch : kHangul + kLatin) {
        EXPECT_TRUE(faces.HasGlyph(kKorean, ch));
        EXPECT_EQ(faces.Advance(kKorean, kSize, ch), collection.Advance(kKorean, kSize, ch));
        const std::vector<char> pixels = Pixels(faces, kKorean, ch);
        EXPECT_FALSE(pixels.empty());
        EXPECT_EQ(pixels, Pixels(collection, kKorean, ch))
            << "U+" << std::hex << static_cast<uint32_t>(ch);
    }
    EXPECT_EQ(asks.size(), 1u);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(FaceFolderTest, AHookThatDeliversAtOnceGivesTheFirstLookItsGlyph) {
    FontFaces collection;
    deliverAtOnce = true;
    EXPECT_EQ(faces.Advance(kKorean, kSize, kHangul[0]),
              collection.Advance(kKorean, kSize, kHangul[0]));
    EXPECT_FALSE(Pixels(faces, kKorean, kHangul[1]).empty());
    EXPECT_EQ(asks.size(), 1u);
}

TEST_F(FaceFolderTest, AFaceAskedForAheadIsAskedOnceAndAFilePresentIsNotAskedFor) {
    faces.RequestFace(2);
    faces.RequestFace(2);
    faces.HasGlyph(2, U'吗');
    EXPECT_EQ(asks, (std::vector<std::pair<int, std::string>>{{2, folder.File("face2.otf")}}));
    // A face file already in the folder at first use is drawn from without a word.
    fs::copy_file(cut + "/face3.otf", folder.File("face3.otf"));
    faces.RequestFace(3);
    EXPECT_TRUE(faces.HasGlyph(3, U'嗎'));
    EXPECT_EQ(asks.size(), 1u);
}

// A face file as the network may leave it.
struct DamageCase {
    const char* name;
    bool thereAtFirstUse;  // already in the folder when the face is first drawn, or arriving
    std::vector<char> (*damage)(std::vector<char> whole);
};

class FaceFileDamageTest : public FaceFolderTest,
                           public ::testing::WithParamInterface<DamageCase> {};

TEST_P(FaceFileDamageTest, IsAnErrorLineAndTheFaceDrawsFromBase) {
    const std::string path = folder.File("face1.otf");
    std::vector<char> bytes = GetParam().damage(TestFolder::ReadBytes(cut + "/face1.otf"));
    auto put = [&] {
        if (!bytes.empty()) TestFolder::WriteBytes(path, bytes);
    };
    if (GetParam().thereAtFirstUse) put();
    EXPECT_GT(faces.Advance(kKorean, kSize, U'H'), 0);
    const int generation = faces.Generation();
    if (!GetParam().thereAtFirstUse) {
        put();
        faces.FaceArrived(kKorean);
        EXPECT_EQ(faces.Generation(), generation) << "nothing changed";
    }
    EXPECT_EQ(testing_support::ErrorsMentioning(log, path), 1);
    EXPECT_FALSE(faces.HasGlyph(kKorean, kHangul[0]));
    EXPECT_GT(faces.Advance(kKorean, kSize, U'e'), 0) << "base still draws Latin in face 1";
    EXPECT_NE(faces.Glyph(kKorean, kSize, U'l'), nullptr);
    // The platform may fetch the file again; a whole one then draws.
    Deliver(kKorean);
    EXPECT_TRUE(faces.HasGlyph(kKorean, kHangul[0]));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, FaceFileDamageTest,
    ::testing::Values(
        DamageCase{"Missing", false, [](std::vector<char>) { return std::vector<char>(); }},
        DamageCase{"Empty", true, [](std::vector<char>) { return std::vector<char>{'\0'}; }},
        DamageCase{"AnErrorPage", false,
                   [](std::vector<char>) {
                       const std::string page = "<html><body>404 Not Found</body></html>";
                       return std::vector<char>(page.begin(), page.end());
                   }},
        DamageCase{"CutShortArriving", false,
                   [](std::vector<char> whole) {
                       whole.resize(whole.size() * 2 / 3);
                       return whole;
                   }},
        DamageCase{"CutShortThere", true,
                   [](std::vector<char> whole) {
                       whole.resize(whole.size() * 2 / 3);
                       return whole;
                   }},
        DamageCase{"OnlyItsHeader", false,
                   [](std::vector<char> whole) {
                       whole.resize(12);
                       return whole;
                   }}),
    testing_support::CaseName());

TEST_F(FaceFolderTest, ADamagedBaseIsAnErrorLineAndNoTextIsDrawn) {
    std::vector<char> bytes = TestFolder::ReadBytes(folder.File("base.otf"));
    bytes.resize(bytes.size() / 2);
    TestFolder::WriteBytes(folder.File("base.otf"), bytes);
    EXPECT_FALSE(faces.Available());
    EXPECT_EQ(faces.Advance(0, kSize, U'H'), 0);
    EXPECT_EQ(faces.Glyph(kKorean, kSize, kHangul[0]), nullptr);
    EXPECT_EQ(testing_support::ErrorsMentioning(log, folder.File("base.otf")), 1);
    EXPECT_TRUE(asks.empty());
}

// The game's own fonts, drawn from the folder for one test, back on the collection after.
class FaceFolderFrameTest : public FaceFolderTest {
protected:
    void SetUp() override {
        FaceFolderTest::SetUp();
        FontFaces::Get().UseFaceFolder(folder.Path());
        FontFaces::Get().SetFetchHook(
            [this](int face, const std::string& path) { asks.emplace_back(face, path); });
        rt.CreateEmptyScene("T");
        engine::InstallPresentation(rt);
        rt.CreateGameObject("Camera")->AddComponent<engine::Camera>()->SetBackgroundColor(
            {0, 0, 0, 1});
        canvas = testing_support::MakeCanvas(rt);
    }
    void TearDown() override {
        FontFaces::Get().SetFetchHook({});
        FontFaces::Get().UseCollection();
    }
    engine::Text* MakeText(const char* name, float y, const std::string& words) {
        auto* rect = testing_support::MakeRect(rt, canvas, name, {0, 0}, {1, 0}, {0.5f, 0}, {0, y},
                                               {0, 300});
        auto* text = rect->gameObject().AddComponent<engine::Text>();
        text->SetText(words);
        text->SetFontSize(200);
        return text;
    }
    // Lit pixels in the rows [y0, y1) of a frame drawn now, counted from the bottom.
    int Ink(int y0, int y1) {
        engine::RenderModule::Get().DrawFrame(*target);
        const engine::PixelImage image = target->Capture();
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < image.width; ++x)
                ink += (image.pixels[static_cast<size_t>(image.height - 1 - y) * image.width + x] &
                        0xFF) > 128;
        return ink;
    }

    engine::Runtime rt;
    testing_support::ScopedScreen screen{400, 800};
    std::unique_ptr<engine::RenderBackend> target = engine::RenderBackend::CreateHeadless(400, 800);
    engine::GameObject* canvas = nullptr;
};

TEST_F(FaceFolderFrameTest, AKoreanTextDrawnBlankAppearsInTheFrameAfterItsFaceArrives) {
    // The canvas is 1080 units wide on 400 pixels: the Latin text sits in the lower half of
    // the screen, the Korean one in the upper.
    MakeText("Latin", 200, "Hello");
    MakeText("Korean", 1400, "안녕")->SetFontRegion(engine::Text::FontRegion::Korean);
    EXPECT_GT(Ink(0, 400), 100) << "base draws the Latin text";
    EXPECT_EQ(Ink(400, 800), 0) << "the Korean text is blank while its face is on its way";
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].first, kKorean);
    EXPECT_EQ(Ink(400, 800), 0);
    const std::string name = "face1.otf";
    fs::copy_file(cut + "/" + name, folder.File(name));
    FontFaces::Get().FaceArrived(kKorean);
    EXPECT_GT(Ink(400, 800), 100) << "no one touched the text, and it is drawn";
    EXPECT_GT(Ink(0, 400), 100);
    EXPECT_EQ(asks.size(), 1u);
}

}  // namespace
