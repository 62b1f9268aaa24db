// What the objects of maps drawn in Tiled become, by their class: the template
// each places and how, read from content (levels/classes.json), so the engine
// names none of the game's pieces.
//
//   {"stage": "templates/LevelStage.json",
//    "tileLayers": {"layer": "Ground", "sortingOrder": 0},
//    "classes": {
//      "Orb": {"template": "templates/Pieces/OrbRoot.json",
//              "bind": {"component": "StageObjectManager", "field": "_orbRootList"}},
//      "Portal": {"template": "templates/Pieces/PortalPair.json", "at": "PortalEntrance",
//                 "links": {"exit": {"path": "PortalExit", "required": true}}},
//      "PortalExit": {"marker": true},
//      "SpawnPoint": {"template": "templates/Pieces/SpawnPoint.json", "scene": true,
//                     "min": 1, "max": 1}},
//    "byTileset": {"levels/tilesets/Ground03.tsj":
//                  {"MovingBlock": "templates/Chapters/Chapter03/MovingBlock.json"}}}
//
// A map drawn from a tileset "byTileset" names (a chapter's ground) places
// that tileset's templates for the classes it lists, so a chapter's pieces
// take its look while every map keeps the one class table.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/data/DataNode.h"

namespace engine {

struct MapClass {
    // An object property naming another object, whose pose goes to a child of the copy.
    struct Link {
        std::string property;
        std::string path;
        bool required = false;
    };

    std::string name;
    std::string pointer;       // where the class table describes it
    std::string templatePath;  // what an object of the class places
    bool marker = false;       // only a pose for other objects' links; places nothing
    bool scene = false;        // stands in the level's scene, not in its stage
    int min = 0, max = -1;     // how many a map holds; -1: no limit
    bool sizeIsScale = false;  // the rectangle's size in units becomes the copy's scale
    std::string at;            // the child that takes the object's pose; empty: the copy itself
    std::vector<Link> links;
    // The field of the stage root's component that is given the copy (a list
    // field collects every copy of the class in drawing order).
    std::string bindComponent, bindField;
};

struct MapClasses {
    std::string file;
    std::string stageTemplate;  // the root of every map's stage; empty: a plain object
    std::string tileLayer;      // the physics layer of solid tile layers, by name
    int tileSortingOrder = 0;
    std::map<std::string, MapClass> classes;
    // Tileset content path -> class name -> template.
    std::map<std::string, std::map<std::string, std::string>> byTileset;

    const MapClass* Find(const std::string& name) const;
    // What an object of `c` places in a map drawn from `tilesets` (their content paths).
    const std::string& TemplateOf(const MapClass& c,
                                  const std::vector<std::string>& tilesets) const;
    std::string Names() const;  // "Goal, Orb, ...", for messages
};

// The class table at `root`, the content file `file`; nothing, with the
// problems reported, when it is broken.
std::optional<MapClasses> ReadMapClasses(const DataNode& root, const std::string& file,
                                         std::vector<ContentError>& errors);

}  // namespace engine
