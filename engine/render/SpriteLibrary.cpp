#include "engine/render/SpriteLibrary.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/BindContext.h"
#include "engine/data/ContentCache.h"
#include "engine/data/DataNode.h"

namespace engine {

namespace fs = std::filesystem;

SpriteLibrary& SpriteLibrary::Get() {
    SpriteLibrary& library = Runtime::Current()->GetOrAddModule<SpriteLibrary>();
    library.EnsureRegistered();
    return library;
}

void SpriteLibrary::EnsureRegistered() {
    if (_registered) return;
    _registered = true;
    ContentCache& content = ContentCache::Current();
    _content = &content;
    _root = content.root();
    content.AddResourceLoader([this](const std::string& base) -> Object* {
        for (const char* ext : {".png", ".shape.json"}) {
            std::string file = base + ext;
            std::error_code ignored;
            if (!fs::exists(file, ignored)) continue;
            std::string error;
            Sprite* s =
                LoadFileOnce(fs::path(file).lexically_relative(_root).generic_string(), error);
            if (!s) Debug::LogError(error);
            return s;
        }
        return nullptr;
    });
}

Sprite* SpriteLibrary::Load(const std::string& contentPath) {
    std::string error;
    Sprite* s = Load(contentPath, error);
    if (!s) Debug::LogError("Sprite '" + contentPath + "' could not be loaded: " + error);
    return s;
}

Sprite* SpriteLibrary::Load(const std::string& contentPath, std::string& error) {
    if (std::string problem = ContentCache::ContentPathProblem(contentPath); !problem.empty()) {
        error = problem;
        return nullptr;
    }
    return LoadFileOnce(contentPath, error);
}

Sprite* SpriteLibrary::LoadFileOnce(const std::string& contentPath, std::string& error) {
    const std::string file = (fs::path(_root) / contentPath).string();
    if (auto it = _byFile.find(file); it != _byFile.end()) return it->second.get();
    // A broken file stays broken for the runtime's life; reading it again is only slow.
    if (auto it = _failed.find(file); it != _failed.end()) {
        error = it->second;
        return nullptr;
    }
    std::unique_ptr<Sprite> sprite = ReadSprite(contentPath, file, error);
    if (!sprite) {
        _failed[file] = error;
        return nullptr;
    }
    return (_byFile[file] = std::move(sprite)).get();
}

std::unique_ptr<Sprite> SpriteLibrary::ReadSprite(const std::string& contentPath,
                                                  const std::string& file, std::string& error) {
    std::error_code ignored;
    if (!fs::exists(file, ignored)) {
        error = "no such file " + file;
        return nullptr;
    }
    if (!Sprite::IsShapeFile(file)) return Sprite::LoadFile(file, error);
    std::vector<ContentError> errors;
    auto json = _content->ReadJson(contentPath, errors);
    PlainContext c(contentPath);
    Sprite::ShapeDef def;
    if (json && Sprite::ReadShape(DataNode(json.get(), ""), c, def))
        return Sprite::FromShape(file, std::move(def));
    errors.insert(errors.end(), c.errors().begin(), c.errors().end());
    error = JoinErrors(errors);
    return nullptr;
}

Sprite* SpriteLibrary::DefaultParticle() {
    if (!_defaultParticle) {
        Sprite::ShapeDef def;
        def.shape = Sprite::Shape::Circle;
        _defaultParticle = Sprite::FromShape("default particle", def);
    }
    return _defaultParticle.get();
}

}  // namespace engine
