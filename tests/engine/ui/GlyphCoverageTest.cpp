/*
 * Checks that the fonts can draw the text shipped in the content folder. It walks each JSON file
 * there for Text components, lets a real Text object settle which font region applies, and looks
 * up each decoded character in that region's face. The regions met on the way are collected to
 * show that all four faces are exercised.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/ui/Fonts.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace {

// The file path is kept only so that a failure can say where the text came from.
struct FoundText {
    std::string file;
    std::string text;
    engine::Text::FontRegion region;
};

// A missing or unlisted name gives Auto, which leaves the choice to the Text component's own
// resolution.
engine::Text::FontRegion RegionNamed(const nlohmann::json& component) {
    static const std::pair<const char*, engine::Text::FontRegion> names[] = {
        {"Japanese", engine::Text::FontRegion::Japanese},
        {"Korean", engine::Text::FontRegion::Korean},
        {"SimplifiedChinese", engine::Text::FontRegion::SimplifiedChinese},
        {"TraditionalChinese", engine::Text::FontRegion::TraditionalChinese}};
    std::string name = component.value("fontRegion", std::string("Auto"));
    for (auto& [n, r] : names)
        if (name == n) return r;
    return engine::Text::FontRegion::Auto;
}

// Every Text component's text in every JSON file under content/.
std::vector<FoundText> ContentTexts() {
    std::vector<FoundText> out;
    for (auto& entry : std::filesystem::recursive_directory_iterator(DUNMERE_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, a file that doesn't parse yields a discarded value. That is
        // neither an object nor an array, so the walk finds nothing in it.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        // A std::function lets the lambda call itself by name. It holds references to the current
        // entry and itself, so it is valid only within this loop pass.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
            if (node.is_object()) {
                if (node.value("type", std::string()) == "Text" && node.contains("text") &&
                    node["text"].is_string())
                    out.push_back({entry.path().string(), node["text"].get<std::string>(),
                                   RegionNamed(node)});
                // A matched component's members are searched too, so nesting depth doesn't matter.
                for (auto& [k, v] : node.items()) walk(v);
            } else if (node.is_array()) {
                for (auto& v : node) walk(v);
            }
        };
        walk(j);
    }
    return out;
}

TEST(GlyphCoverageTest, EveryCharacterOfTheContentsTextsHasAGlyphInItsFace) {
    ASSERT_TRUE(engine::Fonts::Available())
        << "fonts-noto-cjk must be installed: " << engine::Fonts::FontPath();
    std::vector<FoundText> texts = ContentTexts();
    // Guards against an empty scan, which would otherwise let the loop below pass with nothing
    // checked.
    ASSERT_GE(texts.size(), 5u)
        << "the presentation sample has a line in each of the five languages";
    std::set<engine::Text::FontRegion> regions;
    for (const FoundText& t : texts) {
        engine::Text probe;
        probe.SetText(t.text);
        probe.SetFontRegion(t.region);
        engine::Text::FontRegion region = probe.ResolvedRegion();
        regions.insert(region);
        for (char32_t ch : engine::DecodeUtf8(t.text)) {
            // Line breaks and tabs are layout controls and need no glyph.
            if (ch == U'\n' || ch == U'\r' || ch == U'\t') continue;
            // An EXPECT keeps going after a failure, so one run lists each missing character by
            // its code point.
            EXPECT_TRUE(engine::Fonts::HasGlyph(region, ch))
                << t.file << ": U+" << std::hex << static_cast<uint32_t>(ch) << " in \"" << t.text
                << "\"";
        }
    }
    // The set holds resolved regions without duplicates, so several texts in one language count
    // once.
    EXPECT_EQ(regions.size(), 4u)
        << "Japanese, Korean, Simplified and Traditional faces are all in use";
}

}  // namespace
