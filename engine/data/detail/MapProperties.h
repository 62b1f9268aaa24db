// What a map's custom properties set: a property named "Component.field" (or
// "Child/Path/Component.field") overrides that field of the placed template,
// read as the field would be; a tile layer's own settings; the objects that
// links name; the stage fields classes bind their copies to. Each Tiled type
// goes only to the field kinds it can hold, so a property of the wrong type
// is reported with its object instead of failing later.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/data/MapClasses.h"
#include "engine/data/TiledMap.h"

namespace engine::detail {

struct TileLayerSettings {
    bool solid = true;
    std::string physicsLayer;
    int sortingOrder = 0;
    std::string color;  // "#RRGGBBAA": the layer's tint and opacity
};

class MapProperties {
public:
    MapProperties(const TiledMap& map, const MapClasses& classes,
                  std::vector<ContentError>& errors);

    // The override entry of `p`, set on something that stands in the scene or
    // in the stage; nothing (reported, naming `owner`) when no field takes it.
    std::optional<nlohmann::ordered_json> Override(const TiledProperty& p, const std::string& owner,
                                                   bool inScene);
    // The object a link property of `from` names; null (reported when `report`) when none.
    const TiledObject* LinkTarget(const TiledObject& from, const TiledProperty& p,
                                  bool report = true);
    TileLayerSettings TileLayer(const TiledTileLayer& layer, const MapClasses& classes);
    // The override giving class `c`'s copies (their ids) to the stage field it binds.
    std::optional<nlohmann::ordered_json> Bind(const MapClass& c,
                                               const std::vector<std::string>& ids);

private:
    void Error(const std::string& pointer, const std::string& message);
    std::optional<nlohmann::ordered_json> Value(const TiledProperty& p, const std::string& kind,
                                                const std::string& where, bool inScene);
    std::optional<nlohmann::ordered_json> ObjectRef(const TiledProperty& p,
                                                    const std::string& target,
                                                    const std::string& where, bool inScene);

    const TiledMap& _map;
    const MapClasses& _classes;
    std::vector<ContentError>& _errors;
};

}  // namespace engine::detail
