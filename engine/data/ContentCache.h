// Loads and caches authored content under one root folder: the project
// settings, scenes, templates and data assets. Every problem comes back as a
// ContentError naming the file, the JSON path and what was expected. It is
// every runtime's scene loader; modules above data extend it with resource
// loaders and content checks of their own.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/PathInside.h"
#include "engine/core/SceneLoader.h"
#include "engine/data/ProjectSettings.h"

namespace engine {

class DataAsset;
class GameObject;
class Object;
class Runtime;
class Template;
struct MapClasses;
struct TiledMap;

class ContentCache : public SceneLoader {
public:
    explicit ContentCache(std::string root);
    ~ContentCache() override;

    // The cache of `runtime`, or of the current runtime.
    static ContentCache& Of(Runtime& runtime);
    static ContentCache& Current();

    const std::string& root() const { return _root; }
    // Where a content path really leads, refused (empty, with why) when a link takes it
    // outside the content folder.
    std::string ResolveInside(const std::string& path, std::string& why) const {
        return _resolvedRoot.Resolve(path, why);
    }
    // The project settings; loaded on first use. Problems are logged and the
    // defaults stand in.
    const ProjectSettings& Project();
    std::vector<ContentError> LoadProject();
    // What the game needs of project.json to start at all: a build list of at
    // least one scene. Tests and samples load scenes by name without one.
    std::vector<ContentError> CheckBuildList();

    // Builds the objects of content/scenes/NAME.json, detached and without
    // lifecycle calls; empty with `errors` filled when the scene is broken.
    std::vector<std::unique_ptr<GameObject>> BuildScene(const std::string& name,
                                                        std::vector<ContentError>& errors) override;
    const std::vector<std::string>& BuildList() override { return Project().scenes; }
    int BuildIndexOf(const std::string& name) override { return Project().BuildIndexOf(name); }
    std::vector<std::unique_ptr<GameObject>> BuildTemplate(const Template& t,
                                                           std::vector<ContentError>& errors);

    // By content path ("templates/Orb.json", "assets/LevelData/L01S01.json"). A
    // map drawn in Tiled ("levels/L01S01.tmj") is a template too: instantiated,
    // its stage; placed, its objects that stand in the scene.
    Template* LoadTemplate(const std::string& path, std::vector<ContentError>& errors);
    // What a {"template": path} reference resolves to. A map is only named
    // until it is first instantiated or loaded, so that reading a catalogue of
    // levels builds none of their stages; it is built at once while ValidateAll
    // checks everything, and so is every other template.
    Template* ReferTemplate(const std::string& path, std::vector<ContentError>& errors);
    // A map drawn in Tiled as read, for what draws its tile layers.
    const TiledMap* LoadMap(const std::string& path, std::vector<ContentError>& errors);
    // What the classes of maps' objects place (levels/classes.json).
    const MapClasses* LoadMapClasses(std::vector<ContentError>& errors);
    static constexpr const char* MapClassesPath = "levels/classes.json";
    DataAsset* LoadAsset(const std::string& path, std::vector<ContentError>& errors);
    // By the game's fixed resource path, under content/resources/, without extension.
    // `found`, when given, tells a file that was there but broken from no file at all.
    Object* LoadResource(const std::string& resourcePath, bool* found = nullptr);
    // A further folder searched, after content/resources/, for resources that a loader
    // reads (sprites): where the build puts what it makes from the content.
    void AddResourceFolder(std::string folder) { _resourceFolders.push_back(std::move(folder)); }

    // Modules add loaders for other resource kinds (sprites): the full file path
    // without extension in, an object owned by the module out (or null).
    // A loader that finds the file but cannot load it sets `found` and reports why
    // itself, once.
    using ResourceLoader =
        std::function<Object*(const std::string& fileWithoutExtension, bool& found)>;
    void AddResourceLoader(ResourceLoader loader) { _resourceLoaders.push_back(std::move(loader)); }

    // Modules check the content folders they read (animators/): every content
    // path ending in .json under `folder` goes through `check`, in name order.
    using FolderCheck = std::function<void(const ContentCache& cache, const std::string& path,
                                           std::vector<ContentError>& errors)>;
    static void AddFolderCheck(std::string folder, FolderCheck check);

    // Modules that decode pictures (render) look at each one fully while
    // everything is checked: why the picture at `fullPath` cannot be drawn, or empty.
    using PictureCheck = std::function<std::string(const std::string& fullPath)>;
    static void AddPictureCheck(PictureCheck check);
    // Why the picture at `fullPath` cannot be drawn, or empty: its header is read
    // always, and while everything is checked the modules decode it too.
    std::string PictureProblem(const std::string& fullPath) const;

    // Loads every scene, template and asset and runs the modules' folder
    // checks; what a content check reports.
    std::vector<ContentError> ValidateAll();

    // Reads and parses a content file; null with an error when missing or malformed.
    std::shared_ptr<const void> ReadJson(const std::string& path,
                                         std::vector<ContentError>& errors) const;
    // Whether a template or asset at `path` was read and found broken.
    bool HasFailed(const std::string& path) const { return _failed.count(path) > 0; }
    static bool IsSafeContentPath(const std::string& path);
    // What messages call the file at `fullPath`: its content path, or the full path
    // when it lies outside the content folder (what the build draws).
    std::string FileName(const std::string& fullPath) const;
    // Why `path` cannot name a content file, or empty when it can.
    static std::string ContentPathProblem(const std::string& path);
    static constexpr size_t kMaxContentPathBytes = 1024;
    static constexpr size_t kMaxContentNameBytes = 255;

private:
    Template* LoadMapTemplate(const std::string& path, std::vector<ContentError>& errors);
    // False, with the problems, when a template the class table names does not load.
    bool CheckMapClassTemplates(const MapClasses& classes, std::vector<ContentError>& errors);
    // Builds `json` of `path` and drops the objects: what checks a template.
    void DryRun(const std::string& path, const void* json, std::vector<ContentError>& errors);
    // Every picture under the resource folders, which the game finds by fixed paths.
    void CheckResourcePictures(std::vector<ContentError>& errors);

    std::string _root;
    ResolvedFolder _resolvedRoot;
    ProjectSettings _project;
    bool _projectLoaded = false;
    bool _projectRead = false;     // project.json parsed as an object
    bool _buildListGiven = false;  // project.json has "scenes"
    bool _buildListRead = false;   // ... and it is a list
    std::map<std::string, std::unique_ptr<Template>> _templates;
    std::map<std::string, std::unique_ptr<DataAsset>> _assets;
    std::map<std::string, std::vector<ContentError>> _failed;
    std::map<std::string, std::unique_ptr<TiledMap>> _maps;
    std::map<std::string, std::vector<ContentError>> _failedMaps;
    std::unique_ptr<MapClasses> _mapClasses;
    std::vector<ContentError> _mapClassErrors;
    bool _mapClassesLoaded = false;
    std::set<std::string> _loading;
    bool _checkingAll = false;
    // Named maps whose build failed: records still point at them, so they stay
    // alive, never built, and every use reports the map's problems again.
    std::vector<std::unique_ptr<Template>> _unbuildable;
    std::vector<ResourceLoader> _resourceLoaders;
    std::vector<std::string> _resourceFolders;
};

}  // namespace engine
