// A small content folder whose one level is a map drawn in Tiled: two tile
// layers (one solid, one only drawn), objects of every kind Tiled places, an
// embedded and an external tileset with their pictures, and a class table of
// test pieces. Map tests change the map before writing it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"
#include "support/TestContent.h"

namespace testing_support {

// The test pieces' one component: a field of each kind a property can set,
// and the stage fields classes bind their copies to.
class MapDial : public engine::Component {
public:
    float _speed = 0;
    int _count = 0;
    bool _on = false;
    std::string _label;
    engine::Color _tint = engine::Color::white();
    engine::Vector2 _aim;
    engine::Ref<engine::GameObject> _target;
    engine::Ref<engine::Template> _part;
    engine::Ref<engine::Transform> _goal;
    std::vector<engine::Ref<engine::Transform>> _coins;
    static void Reflect(engine::TypeBuilder<MapDial>& t);
};

// The fixture map (levels/Test.tmj): 8 x 6 tiles of 16 pixels, one unit each.
nlohmann::ordered_json FixtureMap();
// The map's objects layer and the object of `id` in it.
nlohmann::ordered_json& FixtureObjects(nlohmann::ordered_json& map);
nlohmann::ordered_json& FixtureObject(nlohmann::ordered_json& map, int id);

// Writes the fixture folder with `map` as levels/Test.tmj; the scene "Mapped"
// places the map and holds a "Holder" whose MapDial has the start as _goal and
// the map's stage as _part.
void WriteMapFixture(const TempContent& content, const nlohmann::ordered_json& map);

// The colours of the fixture's tiles: the embedded tileset's four, then the external one's two.
extern const uint32_t kFixtureTileColours[6];

}  // namespace testing_support
