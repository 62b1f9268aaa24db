/*
 * Turns files under one content folder into project settings, scenes, templates, maps and assets,
 * read on demand. JSON goes through ReadJson, which checks the path's text and then where its
 * links lead. Templates, maps and assets are kept by path, and failed loads are kept with their
 * errors, so asking again repeats the errors without reading the file. Templates and assets enter
 * their cache before their references are resolved, which lets files refer to each other in
 * circles. Scene and template objects are built anew on each call and belong to the caller.
 */
#include "engine/data/ContentCache.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/PathInside.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/DataAsset.h"
#include "engine/data/FieldReaders.h"
#include "engine/data/JsonLimits.h"
#include "engine/data/MapClasses.h"
#include "engine/data/MapTemplates.h"
#include "engine/data/ObjectTreeBuilder.h"
#include "engine/data/Template.h"
#include "engine/data/TiledMap.h"

namespace engine {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {
// Registered by the initializer of kDefaultLoader, whose value does not matter: the comma
// expression is there to make the call while this file's statics are set up.
std::unique_ptr<SceneLoader> LoaderFor(const RuntimeOptions& options) {
    return std::make_unique<ContentCache>(options.contentRoot);
}
// Every new runtime reads its scenes from its content folder.
const bool kDefaultLoader = (SceneLoader::SetDefaultFactory(&LoaderFor), true);

}  // namespace

ContentCache::ContentCache(std::string root) : _root(std::move(root)), _resolvedRoot(_root) {}
ContentCache::~ContentCache() = default;

ContentCache& ContentCache::Of(Runtime& runtime) {
    // The cast to a reference throws std::bad_cast when the runtime uses some other kind of
    // loader.
    return dynamic_cast<ContentCache&>(runtime.loader());
}

ContentCache& ContentCache::Current() {
    // Call this only while a Runtime is current, since the pointer is followed without a test.
    return Of(*Runtime::Current());
}

// Returns an empty string for an acceptable path, otherwise a phrase for the error message. It
// judges the text alone; whether the file exists and where links lead is settled in ReadJson.
std::string ContentCache::ContentPathProblem(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos)
        return "not a path inside the content folder";
    // The file system reads a path only up to a NUL: "a.json\0.png" would open a.json.
    if (std::any_of(path.begin(), path.end(),
                    [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F; }))
        return "a path with a control character in it";
    // Longer names fail in the file system itself, and every use would report that anew.
    if (path.size() > kMaxContentPathBytes)
        return "a path longer than " + std::to_string(kMaxContentPathBytes) + " bytes";
    for (const auto& part : fs::path(path)) {
        // Whole parts are compared, so "maps/../a.json" is refused while a file called "a..b.json"
        // passes.
        if (part == "..") return "not a path inside the content folder";
        // A path can be within the total limit and still hold a single name that is too long.
        if (part.native().size() > kMaxContentNameBytes)
            return "a path with a name longer than " + std::to_string(kMaxContentNameBytes) +
                   " bytes";
    }
    return {};
}

std::string ContentCache::FileName(const std::string& fullPath) const {
    // With the root "content", "content/maps/a.json" becomes "maps/a.json". A path outside the
    // root starts with ".." after this step, and one that cannot be made relative comes out empty;
    // both keep their full form.
    const std::string name = fs::path(fullPath).lexically_relative(_root).generic_string();
    return name.empty() || name.rfind("..", 0) == 0 ? fullPath : name;
}

bool ContentCache::IsSafeContentPath(const std::string& path) {
    return ContentPathProblem(path).empty();
}

std::shared_ptr<const void> ContentCache::ReadJson(const std::string& path,
                                                   std::vector<ContentError>& errors) const {
    if (std::string problem = ContentPathProblem(path); !problem.empty()) {
        errors.push_back({path, "", problem});
        return nullptr;
    }
    const fs::path full = fs::path(_root) / path;
    std::error_code error;
    // Only a clear "not there" counts as missing. If the query itself fails, as with a loop of
    // links, the path goes on to ResolveInside, which supplies the reason.
    if (!fs::exists(full, error) && !error) {
        errors.push_back({path, "", "missing file (looked in " + full.string() + ")"});
        return nullptr;
    }
    // A link inside the content folder may not lead the game to a file outside it.
    std::string why;
    const std::string inside = ResolveInside(path, why);
    if (inside.empty()) {
        errors.push_back({path, "", "refused: " + why});
        return nullptr;
    }
    return ReadJsonFile(inside, path, errors);
}

// ---- project settings ---------------------------------------------------------

const ProjectSettings& ContentCache::Project() {
    // The first use reads the file and logs its errors. After a direct LoadProject call this logs
    // nothing, since that caller already holds the errors.
    if (!_projectLoaded) {
        for (const ContentError& e : LoadProject()) Debug::LogError(e.ToString());
    }
    return _project;
}

namespace {
void ReadProjectLayers(const DataNode& n, BindContext& c, ProjectSettings& p) {
    if (!n.IsObject()) return c.Expected(n, "an object of layer index to name");
    for (const std::string& key : n.Keys()) {
        DataNode v = n.Get(key);
        char* end = nullptr;
        long index = std::strtol(key.c_str(), &end, 10);
        // The end pointer must reach the end of the key: "8" gives 8, while "3x" stops at the x
        // and is refused. The empty key needs its own test because strtol turns it into 0.
        if (key.empty() || *end || index < 0 || index > 31) {
            c.Error(v, "layer index '" + key + "' is not 0 to 31");
        } else if (!v.IsString()) {
            c.Expected(v, "a layer name");
        } else {
            p.layers[index] = v.AsString();
        }
    }
}

void ReadProjectIgnores(const DataNode& n, BindContext& c, ProjectSettings& p) {
    if (!n.IsArray()) return c.Expected(n, "a list of [layerA, layerB] pairs");
    for (int i = 0; i < n.Size(); ++i) {
        DataNode pair = n.At(i);
        if (!pair.IsArray() || pair.Size() != 2 || !pair.At(0).IsString() ||
            !pair.At(1).IsString()) {
            c.Expected(pair, "[layerA, layerB]");
            // A bad pair is reported and skipped, so the remaining pairs still take effect.
            continue;
        }
        int a = p.LayerIndex(pair.At(0).AsString()), b = p.LayerIndex(pair.At(1).AsString());
        if (a < 0 || b < 0) {
            c.Error(pair, "unknown layer in pair");
            continue;
        }
        // Both masks are changed so the answer is the same from either side: for layers 3 and 5,
        // bit 5 is cleared in mask 3 and bit 3 in mask 5. A layer paired with itself stops
        // colliding with its own kind.
        p.collisionMasks[a] &= ~(1u << b);
        p.collisionMasks[b] &= ~(1u << a);
    }
}

void ReadProjectScreen(const DataNode& n, BindContext& c, ProjectSettings& p) {
    if (!n.IsArray() || n.Size() != 2) return c.Expected(n, "[width, height] in pixels");
    const FieldRange side{1, ProjectSettings::kMaxScreenSide};
    // Sizes are gathered here and stored only after both pass, so a bad height cannot leave a new
    // width beside the old height.
    int size[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        DataNode e = n.At(i);
        if (!e.IsInteger()) return c.Expected(e, "a whole number of pixels");
        if (!CheckRange(e, c, side, "a side in pixels")) return;
        size[i] = e.AsInt();
    }
    p.screenWidth = size[0];
    p.screenHeight = size[1];
}

}  // namespace

std::vector<ContentError> ContentCache::LoadProject() {
    // Set before reading, so a missing or broken project.json is not read again by each later call
    // to Project.
    _projectLoaded = true;
    // Starts from the defaults, so a second load keeps nothing from the first.
    _project = ProjectSettings();
    _projectRead = _buildListGiven = _buildListRead = false;
    std::vector<ContentError> errors;
    auto json = ReadJson("project.json", errors);
    if (!json) return errors;
    PlainContext c("project.json");
    DataNode root(json.get(), "");
    if (!root.IsObject()) {
        c.Expected(root, "an object");
        return c.errors();
    }
    _projectRead = true;
    for (const std::string& key : root.Keys()) {
        DataNode v = root.Get(key);
        if (key == "scenes") {
            _buildListGiven = true;
            // Given and read differ when "scenes" is present but is not a list, which lets other
            // code tell an absent build list from a broken one.
            _buildListRead = v.IsArray();
            ReadField(v, c, _project.scenes);
        } else if (key == "tags") {
            std::vector<std::string> tags;
            ReadField(v, c, tags);
            // Tags are added to those the settings already have, and a repeated name is kept once.
            for (auto& t : tags)
                if (!_project.HasTag(t)) _project.tags.push_back(t);
        } else if (key == "layers")
            ReadProjectLayers(v, c, _project);
        else if (key == "ignoreCollisions")
            continue;  // after the layers are known
        else if (key == "screen")
            ReadProjectScreen(v, c, _project);
        else {
            c.Error(v,
                    "unknown key '" + key + "' (scenes, tags, layers, ignoreCollisions, screen)");
        }
    }
    // Pairs name their layers, and the file may list its keys in any order; read inside the loop,
    // a pair placed before "layers" would look unknown.
    if (root.Has("ignoreCollisions")) ReadProjectIgnores(root.Get("ignoreCollisions"), c, _project);
    return c.errors();
}

// ---- scenes and templates -------------------------------------------------------

std::vector<std::unique_ptr<GameObject>> ContentCache::BuildScene(
    const std::string& name, std::vector<ContentError>& errors) {
    // Makes sure the project settings are loaded, and their errors logged, before any object is
    // built.
    Project();
    // The name becomes a single file name under scenes/, so a slash or a ".." anywhere in it is
    // refused, even in "a..b".
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find("..") != std::string::npos) {
        errors.push_back({name, "", "not a scene name"});
        return {};
    }
    // Its file name must fit the file system's, ".json" included.
    constexpr size_t kLongestName = kMaxContentNameBytes - 5;
    if (name.size() > kLongestName) {
        // Only the first 40 bytes are quoted, which keeps an overlong name from filling the log.
        errors.push_back({name.substr(0, 40) + "...", "",
                          "a scene name longer than " + std::to_string(kLongestName) + " bytes"});
        return {};
    }
    std::string file = "scenes/" + name + ".json";
    auto json = ReadJson(file, errors);
    if (!json) return {};
    ObjectTreeBuilder builder(*this, file);
    // The node is made from a bare pointer, so json has to stay in scope until the builder is
    // finished.
    DataNode root(json.get(), "");
    if (root.IsObject() && root.Has("objects")) {
        // Unknown keys do not stop the build, so one attempt reports them together with the
        // problems inside the objects.
        for (const std::string& key : root.Keys())
            if (key != "objects")
                builder.Error(root.Get(key), "unknown key '" + key + "' (objects)");
        builder.BuildList(root.Get("objects"));
    } else {
        builder.Expected(root, "a scene {\"objects\": [...]}");
    }
    // Reached after a malformed root as well, because Finish is what passes the builder's errors
    // to the caller.
    return builder.Finish(errors);
}

std::vector<std::unique_ptr<GameObject>> ContentCache::BuildTemplate(
    const Template& t, std::vector<ContentError>& errors) {
    // A template handed out by ReferTemplate may hold just its path. It is loaded here, at its
    // first placement, and a failure at this point comes back as errors and an empty list.
    const Template* ready = t.built() ? &t : LoadTemplate(t.path(), errors);
    if (!ready) return {};
    ObjectTreeBuilder builder(*this, ready->path());
    builder.Build(DataNode(ready->json(), ""), nullptr);
    return builder.Finish(errors);
}

void ContentCache::DryRun(const std::string& path, const void* json,
                          std::vector<ContentError>& errors) {
    // Builds the tree as a real placement would, so mistakes in the fields show up when the
    // template is loaded and not when it is first placed.
    ObjectTreeBuilder builder(*this, path);
    builder.Build(DataNode(json, ""), nullptr);
    builder.Finish(errors);  // the copies are dropped unattached
}

Template* ContentCache::LoadTemplate(const std::string& path, std::vector<ContentError>& errors) {
    // A record that is named but not yet built does not count as loaded and falls through to the
    // loading below.
    if (auto it = _templates.find(path); it != _templates.end() && it->second->built())
        return it->second.get();
    if (fs::path(path).extension() == ".tmj") return LoadMapTemplate(path, errors);
    if (auto it = _failed.find(path); it != _failed.end()) {
        errors.insert(errors.end(), it->second.begin(), it->second.end());
        return nullptr;
    }
    // Errors of this load are gathered apart from the caller's list, which may already hold
    // others; only these may be stored under this path.
    std::vector<ContentError> own;
    auto json = ReadJson(path, own);
    if (!json) {
        _failed[path] = own;
        errors.insert(errors.end(), own.begin(), own.end());
        return nullptr;
    }
    // In the cache before it is checked, so templates that refer to each other resolve.
    auto& slot = _templates[path];
    slot = std::make_unique<Template>(path, json);
    Template* t = slot.get();
    DryRun(path, t->json(), own);
    if (!own.empty()) {
        _templates.erase(path);
        _failed[path] = own;
        errors.insert(errors.end(), own.begin(), own.end());
        return nullptr;
    }
    return t;
}

// Normally a reference to a map yields a record with nothing but its path, so a scene that names
// many maps does not read them all. BuildTemplate loads the map when it is placed. While
// _checkingAll is set the map is loaded at once, so its errors are found, and a map that already
// failed goes to LoadTemplate to have its errors repeated.
Template* ContentCache::ReferTemplate(const std::string& path, std::vector<ContentError>& errors) {
    // A missing or unsafe path is reported where it is written, as when built at once.
    std::error_code ignored;
    const bool named = !_checkingAll && fs::path(path).extension() == ".tmj" &&
                       !_failed.count(path) && IsSafeContentPath(path) &&
                       fs::is_regular_file(fs::path(_root) / path, ignored);
    if (!named) return LoadTemplate(path, errors);
    auto& slot = _templates[path];
    // An existing record is reused, so every reference holds the same pointer and sees the map
    // once it is filled in.
    if (!slot) slot = std::make_unique<Template>(path);
    return slot.get();
}

// ---- maps drawn in Tiled ----------------------------------------------------------

const TiledMap* ContentCache::LoadMap(const std::string& path, std::vector<ContentError>& errors) {
    if (auto it = _maps.find(path); it != _maps.end()) return it->second.get();
    if (auto it = _failedMaps.find(path); it != _failedMaps.end()) {
        errors.insert(errors.end(), it->second.begin(), it->second.end());
        return nullptr;
    }
    std::vector<ContentError> own;
    std::optional<TiledMap> map;
    if (auto json = ReadJson(path, own)) {
        // Tileset files are read through ReadJson too, so they get the same path and link checks
        // as the map itself.
        auto readTileset = [this](const std::string& p, std::vector<ContentError>& e) {
            return ReadJson(p, e);
        };
        map = ReadTiledMap(json, path, readTileset, own);
    }
    // Goes through all tilesets even after a bad one, so every broken picture is listed in one go.
    // Without a map the list is empty.
    for (const TiledTileset& t : map ? map->tilesets : std::vector<TiledTileset>{}) {
        // A link loop or a name the system refuses is a broken picture, not a crash.
        const fs::path picture = fs::path(_root) / t.image;
        std::error_code error;
        if (!fs::exists(picture, error))
            own.push_back({t.file, "",
                           "tileset '" + t.name + "': its picture " + t.image +
                               (error ? " cannot be read: " + error.message() : " is missing")});
        else if (std::string problem = PictureProblem(picture.string()); !problem.empty())
            own.push_back({t.file, "", TilesetPictureProblem(t, problem)});
    }
    errors.insert(errors.end(), own.begin(), own.end());
    // One bad picture is enough to refuse the whole map; the stored errors answer later requests
    // for it.
    if (!own.empty()) {
        _failedMaps[path] = own;
        return nullptr;
    }
    return (_maps[path] = std::make_unique<TiledMap>(std::move(*map))).get();
}

const MapClasses* ContentCache::LoadMapClasses(std::vector<ContentError>& errors) {
    if (!_mapClassesLoaded) {
        // Set before the read, so a broken table is not read twice, and a call that arrives while
        // the table's own templates are being checked returns without starting over.
        _mapClassesLoaded = true;
        // Each step runs only if the one before it succeeded; otherwise _mapClasses stays null,
        // which callers take as failure.
        if (auto json = ReadJson(MapClassesPath, _mapClassErrors))
            if (auto read =
                    ReadMapClasses(DataNode(json.get(), ""), MapClassesPath, _mapClassErrors))
                if (CheckMapClassTemplates(*read, _mapClassErrors))
                    _mapClasses = std::make_unique<MapClasses>(std::move(*read));
    }
    // Repeated on every call, so each map that needs the table reports why it could not be used.
    errors.insert(errors.end(), _mapClassErrors.begin(), _mapClassErrors.end());
    return _mapClasses.get();
}

bool ContentCache::CheckMapClassTemplates(const MapClasses& classes,
                                          std::vector<ContentError>& errors) {
    // A template that does not load is the class table's fault, said once where it is
    // written, not again at every object of every map of that class.
    const size_t before = errors.size();
    auto check = [&](const std::string& path, const std::string& pointer) {
        // An empty path means that no template is set, which is allowed. On a failure LoadTemplate
        // has already added the cause, and the next line adds the place in the table that names
        // it.
        if (path.empty() || LoadTemplate(path, errors)) return;
        errors.push_back({MapClassesPath, pointer, "template '" + path + "' could not be loaded"});
    };
    check(classes.stageTemplate, "/stage");
    for (const auto& [name, mapClass] : classes.classes)
        check(mapClass.templatePath, mapClass.pointer + "/template");
    // Compares counts because the list may hold earlier errors that are not about these templates.
    return errors.size() == before;
}

// Makes one template from a map in two forms, a stage tree and a scene tree. Both are built once
// as a trial, and the template is kept only if neither the map, the class table nor the two trials
// gave an error.
Template* ContentCache::LoadMapTemplate(const std::string& path,
                                        std::vector<ContentError>& errors) {
    if (auto it = _failed.find(path); it != _failed.end()) {
        errors.insert(errors.end(), it->second.begin(), it->second.end());
        return nullptr;
    }
    // Named by a record before: the record keeps pointing at it, built or not.
    const bool named = _templates.count(path) > 0;
    std::vector<ContentError> own;
    const TiledMap* map = LoadMap(path, own);
    const MapClasses* classes = map ? LoadMapClasses(own) : nullptr;
    std::optional<MapTemplates> made;
    if (map && classes) made = MakeMapTemplates(*map, *classes, own);
    if (made) {
        // Filled before the trial builds, so a reference that leads back to this map finds a built
        // record and does not load it again.
        auto& slot = _templates[path];
        if (slot)
            slot->Fill(made->stage, made->scene);
        else
            slot = std::make_unique<Template>(path, made->stage, made->scene);
        // The two lists stay apart because Explain has to be told which tree an error comes from:
        // false for the stage, true for the scene.
        std::vector<ContentError> stage, scene;
        DryRun(path, made->stage.get(), stage);
        DryRun(path, made->scene.get(), scene);
        for (ContentError& e : stage)
            if (e.file == path) made->Explain(e, false);
        for (ContentError& e : scene)
            if (e.file == path) made->Explain(e, true);
        own.insert(own.end(), stage.begin(), stage.end());
        own.insert(own.end(), scene.begin(), scene.end());
        if (own.empty()) return slot.get();
    }
    if (auto it = _templates.find(path); it != _templates.end()) {
        // Other objects may still point at a record that was named earlier. It is emptied and
        // moved to _unbuildable, not deleted, so those pointers stay valid.
        if (named) {
            it->second->Fill(nullptr, nullptr);
            _unbuildable.push_back(std::move(it->second));
        }
        _templates.erase(it);
    }
    _failed[path] = own;
    errors.insert(errors.end(), own.begin(), own.end());
    return nullptr;
}

// ---- assets -----------------------------------------------------------------------

namespace {
// Binds an asset's fields with references resolved through the cache that is loading it, where
// PlainContext would refuse them.
class AssetContext : public BindContext {
public:
    AssetContext(ContentCache& cache, std::string file)
        : BindContext(std::move(file)), _cache(cache) {}
    Object* ResolveRef(const DataNode& node, const RefTarget& target) override {
        return ResolveContentRef(_cache, *this, node, target, nullptr);
    }

private:
    ContentCache& _cache;
};
}  // namespace

DataAsset* ContentCache::LoadAsset(const std::string& path, std::vector<ContentError>& errors) {
    if (auto it = _assets.find(path); it != _assets.end()) return it->second.get();
    if (auto it = _failed.find(path); it != _failed.end()) {
        errors.insert(errors.end(), it->second.begin(), it->second.end());
        return nullptr;
    }
    std::vector<ContentError> own;
    auto json = ReadJson(path, own);
    AssetContext c(*this, path);
    DataAsset* asset = nullptr;
    if (json) {
        DataNode root(json.get(), "");
        const TypeInfo* type = nullptr;
        // The shape is checked first, then the next branch looks up the name. It must be of the
        // Asset kind and have a factory, so the name of a component is reported as an unknown
        // asset type.
        if (!root.IsObject() || !root.Has("type") || !root.Get("type").IsString()) {
            c.Expected(root, "an asset {\"type\": name, fields...}");
        } else if (!(type = TypeRegistry::Get().Find(root.Get("type").AsString())) ||
                   type->kind != TypeKind::Asset || !type->factory) {
            c.Error(root.Get("type"), "unknown asset type '" + root.Get("type").AsString() + "'");
        } else {
            std::unique_ptr<Object> made = type->factory();
            // The cast is unchecked and relies on every type registered as an Asset deriving from
            // DataAsset. Ownership passes to _assets just below.
            asset = static_cast<DataAsset*>(made.release());
            asset->_path = path;
            asset->_name = fs::path(path).stem().string();
            // Stored before its fields are bound, so a chain of references that returns to this
            // path gets this object and does not recurse without end.
            _assets[path].reset(asset);
            BindFields(*type, *asset, root, c, {"type"});
        }
    }
    own.insert(own.end(), c.errors().begin(), c.errors().end());
    if (!own.empty()) {
        _assets.erase(path);
        _failed[path] = own;
        errors.insert(errors.end(), own.begin(), own.end());
        return nullptr;
    }
    return asset;
}

// Looks for a JSON asset first, then offers the path to each registered loader in each resource
// folder. The found flag separates a resource that exists but could not be loaded from one that is
// not there, as both return null.
Object* ContentCache::LoadResource(const std::string& resourcePath, bool* found) {
    bool there = false;
    // With no flag from the caller a local one is used, so the code below can write to it without
    // testing.
    if (!found) found = &there;
    *found = false;
    if (!IsSafeContentPath(resourcePath)) {
        Debug::LogError("Resource path is not inside the content folder: " + resourcePath);
        return nullptr;
    }
    std::string asJson = "resources/" + resourcePath + ".json";
    std::error_code ignored;
    // Asked beforehand because LoadAsset would report a missing file for each resource that is not
    // a JSON asset.
    if (fs::exists(fs::path(_root) / asJson, ignored)) {
        std::vector<ContentError> errors;
        DataAsset* asset = LoadAsset(asJson, errors);
        for (const ContentError& e : errors) Debug::LogError(e.ToString());
        *found = true;
        // May be null after errors; found is already true then, and no other loader is tried.
        return asset;
    }
    // The content folder's own resources come first, so they win over an added folder that has the
    // same name.
    std::vector<fs::path> folders{fs::path(_root) / "resources"};
    folders.insert(folders.end(), _resourceFolders.begin(), _resourceFolders.end());
    for (const fs::path& folder : folders) {
        // No extension is appended: "ui/icon" reaches the loaders as that path under the folder.
        std::string base = (folder / resourcePath).string();
        for (auto& loader : _resourceLoaders) {
            Object* o = loader(base, *found);
            // A loader can end the search without an object by setting found, which keeps a later
            // folder from standing in for a broken file.
            if (o || *found) return o;
        }
    }
    return nullptr;
}

}  // namespace engine
