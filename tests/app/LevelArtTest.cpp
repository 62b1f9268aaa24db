// The level art as the game builds it from the shipped content: spikes read as
// rows of teeth wherever they are drawn, and no backdrop shape can be taken for
// ground or slips under the HUD or the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentCache.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "support/JsonFile.h"
#include "support/ShippedTrees.h"

namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using nlohmann::json;

// By the file's name: a runtime outside the content folder names sprites by full path.
bool IsTooth(const engine::Sprite* sprite) {
    const std::string tooth = "sprites/Tooth.shape.json";
    const std::string& name = sprite ? sprite->name() : tooth.substr(1);
    return name.size() >= tooth.size() &&
           name.compare(name.size() - tooth.size(), tooth.size(), tooth) == 0;
}

// The level's frame is 18 x 32 units about the origin; the HUD band is its
// top seven rows of half a unit, and every map's floor is its two lowest rows.
constexpr float kHudBandBottom = 16.0f - 3.5f;
constexpr float kFloorLine = -16.0f + 1.0f;

struct Built {
    std::string file;
    std::vector<std::unique_ptr<GameObject>> objects;
};

class LevelArtTest : public ::testing::Test {
protected:
    Built Build(const std::string& file) {
        std::vector<engine::ContentError> errors;
        Built built{file, {}};
        if (engine::Template* t = cache.LoadTemplate(file, errors))
            built.objects = cache.BuildTemplate(*t, errors);
        for (const auto& e : errors) ADD_FAILURE() << e.ToString();
        return built;
    }
    // Every level's stage, as each attempt spawns it, and every scene of the build
    // (the tutorial draws spikes of its own).
    std::vector<Built> Stages() {
        std::vector<Built> stages;
        for (testing_support::ShippedTree& tree : testing_support::BuildShippedTrees(cache))
            if (tree.scene) stages.push_back({tree.file, std::move(tree.objects)});
        json list = testing_support::ReadContentJson(
            "resources/DatasheetAsset/LevelData/LevelDataList.json");
        for (const json& record : list["LevelDataList"]) {
            const std::string scene =
                testing_support::ReadContentJson(record["asset"])["SceneName"];
            stages.push_back(Build("levels/" + scene + ".tmj"));
        }
        return stages;
    }

    engine::Runtime rt;
    engine::ContentCache& cache = engine::ContentCache::Of(rt);
};

bool UnderDeathCollider(const GameObject& o) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().CompareTag("DeathCollider")) return true;
    return false;
}

std::string PathOf(const GameObject& o) {
    std::string path = o.name();
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// A tooth pulled wide reads as a red strip, one squeezed as a needle: each
// tooth a strip lays stays about as wide as it is tall.
TEST_F(LevelArtTest, EverySpikeIsDrawnAsTeethOfTheirOwnSize) {
    int strips = 0;
    for (const Built& stage : Stages()) {
        for (const auto& o : stage.objects) {
            if (!o->CompareTag("DeathCollider")) continue;
            std::vector<SpriteRenderer*> drawn = o->GetComponentsInChildren<SpriteRenderer>(true);
            const bool teeth = std::any_of(drawn.begin(), drawn.end(),
                                           [](SpriteRenderer* r) { return IsTooth(r->sprite()); });
            EXPECT_TRUE(teeth) << stage.file << ": " << PathOf(*o) << " draws no teeth";
        }
        for (const auto& o : stage.objects) {
            if (!UnderDeathCollider(*o)) continue;
            for (SpriteRenderer* r : o->GetComponents<SpriteRenderer>()) {
                if (!IsTooth(r->sprite())) continue;
                const engine::Matrix2D& w = o->transform().localToWorldMatrix();
                const engine::Vector2 size = r->sprite()->size();
                const float width = size.x * std::sqrt(w.a * w.a + w.b * w.b) / r->TileCount();
                const float height = size.y * std::sqrt(w.c * w.c + w.d * w.d);
                EXPECT_GT(width / height, 0.6f) << stage.file << ": " << PathOf(*o);
                EXPECT_LT(width / height, 1.6f) << stage.file << ": " << PathOf(*o);
                ++strips;
            }
        }
    }
    EXPECT_GT(strips, 400);
}

// Behind the playfield only: a backdrop shape inside the HUD band is cut off by
// it, one reaching under the floor shows below the level on a taller screen.
TEST_F(LevelArtTest, BackdropShapesStayBetweenTheFloorAndTheHud) {
    int shapes = 0;
    for (const char* file :
         {"templates/LevelScene.json", "templates/Chapters/Chapter02.json",
          "templates/Chapters/Chapter03.json", "templates/Chapters/Chapter04.json"}) {
        Built scene = Build(file);
        for (const auto& o : scene.objects) {
            // The sky plate is the frame itself; the rest draws over it.
            if (o->name() == "Backdrop") continue;
            for (SpriteRenderer* r : o->GetComponents<SpriteRenderer>()) {
                if (r->sortingOrder() >= 0 || !r->sprite()) continue;
                const engine::Matrix2D& w = o->transform().localToWorldMatrix();
                const engine::Vector2 half = r->sprite()->size() * 0.5f;
                const float reach = std::fabs(w.b) * half.x + std::fabs(w.d) * half.y;
                EXPECT_LE(w.ty + reach, kHudBandBottom + 1e-3f) << file << ": " << PathOf(*o);
                EXPECT_GE(w.ty - reach, kFloorLine - 1e-3f) << file << ": " << PathOf(*o);
                ++shapes;
            }
        }
    }
    EXPECT_GT(shapes, 40);
}

}  // namespace
