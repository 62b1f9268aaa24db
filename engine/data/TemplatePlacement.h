// Places templates inside a scene or another template, so content is authored
// once and placed wherever it is needed instead of pasted.
//
// An entry of an object list may place a template instead of describing an object:
//   {"place": "templates/UI/LevelHUD.json", "name": "LevelUI", "id": "hud",
//    "active": true, "tag": ..., "layer": ..., "transform": {"position": [0, 2]},
//    "overrides": [
//      {"path": "HUDCanvas/PauseButtonRoot", "component": "RectTransform",
//       "field": "anchoredPosition", "value": [0, -40]},
//      {"path": "HUDCanvas/ClickPanel", "active": false}]}
// - "place": the template's content path; "name", "id", "active", "tag", "layer" and
//   "transform" (only the pieces given) apply to the placed copy's root.
// - "overrides": each names an object by "path", the names of objects from the copy's
//   root down joined by '/' ("" or no "path" is the root itself), then either
//   "component", "field" and "value" (read exactly as the field would be in the
//   template), or object keys: "active", "tag", "layer", "transform".
// - Ids are scoped per placed copy: the template's own ids resolve inside the copy,
//   and {"ref": id} in an override value names an id of the file that wrote it.
//   A reference from the placing file into a copy names the copy's id and a path:
//   {"ref": "hud", "path": "HUDCanvas/PauseMenu", "component": "UIPauseMenu"}.
// - "children": objects of the placing file (described or placed) added under the
//   copy's root after the template's own children.
// - Placed templates may place others, to any depth; outer overrides are applied
//   after inner ones, so the outermost file has the last word.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/data/DataNode.h"

namespace engine {

class BindContext;
class GameObject;
class ObjectTreeBuilder;
class Transform;

class TemplatePlacement {
public:
    explicit TemplatePlacement(ObjectTreeBuilder& placing);
    ~TemplatePlacement();

    static bool IsPlacement(const DataNode& node);
    // Builds a copy of the template under `parent` and applies the entry's keys and
    // overrides; null (with the errors reported) when it cannot be placed.
    GameObject* Place(const DataNode& node, Transform* parent);
    // The errors found while binding the placed copies, at any depth.
    void CollectErrors(std::vector<ContentError>& out) const;

    // Each file nests at most as deep as the reader allows, so this bounds how
    // deep a scene's objects go (the shipped content places a few deep).
    static constexpr int kMaxPlacementDepth = 16;

private:
    int PlacementDepth() const;
    // The chain of placements that leads back to `path`, or empty when there is none.
    std::string CycleTo(const std::string& path) const;
    void ReadPlacementKeys(const DataNode& node, GameObject& root);
    void ApplyOverride(const DataNode& entry, GameObject& root);
    void OverrideField(const DataNode& entry, GameObject& object);
    void OverrideObjectKeys(const DataNode& entry, GameObject& object);
    void Adopt(ObjectTreeBuilder& instance);

    ObjectTreeBuilder& _placing;
    std::vector<std::unique_ptr<ObjectTreeBuilder>> _instances;
};

// The object `path` names below `from` ("A/B": child A, then its child B; "" is
// `from` itself); null with an error at `path` when it names nothing or is ambiguous.
GameObject* FindObjectAtPath(BindContext& c, GameObject& from, const DataNode& path);

}  // namespace engine
