// The content check: what ValidateAll looks at beyond what loading reads, and the
// checks other modules add for the folders and pictures they read.
#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/GameObject.h"  // what ContentCache's scene building hands back
#include "engine/data/ContentCache.h"
#include "engine/data/PngHeader.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::vector<ContentCache::PictureCheck>& PictureChecks() {
    static std::vector<ContentCache::PictureCheck> checks;
    return checks;
}

std::vector<std::pair<std::string, ContentCache::FolderCheck>>& FolderChecks() {
    static std::vector<std::pair<std::string, ContentCache::FolderCheck>> checks;
    return checks;
}
}  // namespace

void ContentCache::AddFolderCheck(std::string folder, FolderCheck check) {
    FolderChecks().emplace_back(std::move(folder), std::move(check));
}

void ContentCache::AddPictureCheck(PictureCheck check) {
    PictureChecks().push_back(std::move(check));
}

std::string ContentCache::PictureProblem(const std::string& fullPath) const {
    std::string problem = PngFileProblem(fullPath);
    for (const PictureCheck& check : _checkingAll ? PictureChecks() : std::vector<PictureCheck>{})
        if (problem.empty()) problem = check(fullPath);
    return problem;
}

std::vector<ContentError> ContentCache::CheckBuildList() {
    Project();
    // A project.json that did not read has said so already.
    if (!_projectRead) return {};
    if (!_buildListGiven)
        return {{"project.json", "",
                 "missing \"scenes\": the build list the game starts from (the title first)"}};
    if (_buildListRead && _project.scenes.empty())
        return {{"project.json", "/scenes",
                 "expected at least one scene (build index 0 is where the game starts)"}};
    return {};
}

void ContentCache::CheckResourcePictures(std::vector<ContentError>& errors) {
    std::vector<fs::path> folders{fs::path(_root) / "resources"};
    folders.insert(folders.end(), _resourceFolders.begin(), _resourceFolders.end());
    for (const fs::path& folder : folders) {
        std::vector<fs::path> pictures;
        std::error_code error;
        for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            // A folder or a pipe named like a picture is found by Resources too.
            if (it->path().extension() == ".png") pictures.push_back(it->path());
        }
        std::sort(pictures.begin(), pictures.end());
        for (const fs::path& picture : pictures)
            if (std::string problem = PictureProblem(picture.string()); !problem.empty())
                errors.push_back({FileName(picture.string()), "", problem});
    }
}

std::vector<ContentError> ContentCache::ValidateAll() {
    std::vector<ContentError> errors = LoadProject();
    // Every reference is followed now: a broken map is reported by each record naming it.
    _checkingAll = true;
    // Without exceptions: a folder that cannot be read is reported, not thrown.
    auto each = [&](const char* folder, auto&& fn, const char* extension = ".json") {
        fs::path dir = fs::path(_root) / folder;
        std::error_code error;
        if (!fs::exists(dir, error) && !error) return;
        std::vector<std::string> files;
        for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end;
             it.increment(error)) {
            std::error_code ignored;
            if (it->is_regular_file(ignored) && it->path().extension() == extension)
                files.push_back(it->path().lexically_relative(_root).generic_string());
        }
        if (error) errors.push_back({folder, "", "cannot list the folder: " + error.message()});
        std::sort(files.begin(), files.end());
        for (auto& f : files) fn(f);
    };
    each("scenes", [&](const std::string& f) { BuildScene(fs::path(f).stem().string(), errors); });
    each("templates", [&](const std::string& f) { LoadTemplate(f, errors); });
    each("assets", [&](const std::string& f) { LoadAsset(f, errors); });
    each("resources", [&](const std::string& f) { LoadAsset(f, errors); });
    std::error_code ignored;
    if (fs::exists(fs::path(_root) / MapClassesPath, ignored)) LoadMapClasses(errors);
    each(
        "levels", [&](const std::string& f) { LoadTemplate(f, errors); }, ".tmj");
    CheckResourcePictures(errors);
    for (const auto& folderCheck : FolderChecks()) {
        const FolderCheck& check = folderCheck.second;
        each(folderCheck.first.c_str(), [&](const std::string& f) { check(*this, f, errors); });
    }
    if (fs::exists(fs::path(_root) / "project.json", ignored)) {
        std::vector<ContentError> buildList = CheckBuildList();
        errors.insert(errors.end(), buildList.begin(), buildList.end());
    }
    for (size_t i = 0; i < _project.scenes.size(); ++i) {
        const std::string& scene = _project.scenes[i];
        const fs::path file = fs::path(_root) / ("scenes/" + scene + ".json");
        if (!fs::exists(file, ignored))
            errors.push_back({"project.json", "/scenes/" + std::to_string(i),
                              "scene '" + scene + "' has no file scenes/" + scene + ".json"});
        // A link to /dev/null, a folder or a pipe was passed over above; loading it says
        // what the game would say, and never opens it.
        else if (!fs::is_regular_file(file, ignored))
            BuildScene(scene, errors);
    }
    // A broken template comes back from every file that uses or places it; once is enough.
    std::set<std::string> seen;
    std::erase_if(errors, [&](const ContentError& e) { return !seen.insert(e.ToString()).second; });
    _checkingAll = false;
    return errors;
}

}  // namespace engine
