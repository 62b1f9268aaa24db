#include "engine/render/SpriteLibrary.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentCache.h"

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
    _root = content.root();
    content.AddResourceLoader([this](const std::string& base) -> Object* {
        for (const char* ext : {".png", ".shape.json"}) {
            std::string file = base + ext;
            if (!fs::exists(file)) continue;
            std::string error;
            Sprite* s = LoadFileOnce(file, error);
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
    if (!ContentCache::IsSafeContentPath(contentPath)) {
        error = "the path is not inside the content folder";
        return nullptr;
    }
    return LoadFileOnce((fs::path(_root) / contentPath).string(), error);
}

Sprite* SpriteLibrary::LoadFileOnce(const std::string& file, std::string& error) {
    auto it = _byFile.find(file);
    if (it != _byFile.end()) return it->second.get();
    if (!fs::exists(file)) {
        error = "no such file " + file;
        return nullptr;
    }
    std::unique_ptr<Sprite> sprite = Sprite::LoadFile(file, error);
    if (!sprite) return nullptr;
    return (_byFile[file] = std::move(sprite)).get();
}

Sprite* SpriteLibrary::Kept(const std::string& key) const {
    auto it = _made.find(key);
    return it == _made.end() ? nullptr : it->second.get();
}

Sprite* SpriteLibrary::Keep(const std::string& key, std::unique_ptr<Sprite> sprite) {
    return (_made[key] = std::move(sprite)).get();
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
