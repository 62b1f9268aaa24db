/*
 * Turns content paths and resource names into shared Sprite objects, reading a file at most once
 * per path. Get() attaches the library to the current ContentCache and adds a resource loader
 * there; Load() needs that link, so callers come in through Get(). Both routes end in
 * LoadFileOnce(), which remembers successes and failures alike. Callers receive plain pointers
 * while the maps keep ownership.
 */
#include "engine/render/SpriteLibrary.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/PathInside.h"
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
    _content = &content;
    // `base` has no extension, and a PNG wins over a shape file of the same base. `found` is set
    // even when loading then fails, so a broken file can be told from an absent one.
    content.AddResourceLoader([this, &content](const std::string& base, bool& found) -> Object* {
        for (const char* ext : {".png", ".shape.json"}) {
            std::string file = base + ext;
            std::error_code ignored;
            if (!fs::exists(file, ignored)) continue;
            found = true;
            // Resources may lie outside the content folder (drawn by the build).
            const std::string name = content.FileName(file);
            // Has to be read before LoadFileOnce(), which adds a failing file to _failed itself.
            const bool failedBefore = _failed.count(file) > 0;
            std::string error;
            Sprite* s = LoadFileOnce(file, name, error);
            // Said once, as the content check says it; later loads fall back quietly.
            if (!s && !failedBefore) Debug::LogError(ContentError{name, "", error}.ToString());
            return s;
        }
        return nullptr;
    });
}

namespace {
// A content check decodes every picture it finds, not only their headers.
const bool kChecksPictures = (ContentCache::AddPictureCheck([](const std::string& file) {
                                  std::string error;
                                  return Sprite::LoadFile(file, error) ? std::string() : error;
                              }),
                              true);
}  // namespace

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
    std::string why;
    // An empty result means refusal, with the reason in `why`.
    const std::string inside = _content->ResolveInside(contentPath, why);
    if (inside.empty()) {
        error = "refused: " + why;
        return nullptr;
    }
    return LoadFileOnce(inside, contentPath, error);
}

Sprite* SpriteLibrary::LoadFileOnce(const std::string& file, const std::string& name,
                                    std::string& error) {
    // The key is the exact path string; a hit leaves `error` untouched.
    if (auto it = _byFile.find(file); it != _byFile.end()) return it->second.get();
    // A broken file stays broken for the runtime's life; reading it again is only slow.
    if (auto it = _failed.find(file); it != _failed.end()) {
        error = it->second;
        return nullptr;
    }
    std::error_code ignored;
    std::unique_ptr<Sprite> sprite;
    if (!fs::exists(file, ignored))
        error = "no such file " + file;
    else
        sprite = Sprite::LoadFile(file, name, error);
    if (!sprite) {
        // A missing file is remembered too, so one that appears later is not picked up by this
        // library.
        _failed[file] = error;
        return nullptr;
    }
    return (_byFile[file] = std::move(sprite)).get();
}

Sprite* SpriteLibrary::Kept(const std::string& key) const {
    auto it = _made.find(key);
    return it == _made.end() ? nullptr : it->second.get();
}

Sprite* SpriteLibrary::Keep(const std::string& key, std::unique_ptr<Sprite> sprite) {
    // Keeping a second sprite under a used key destroys the first and leaves pointers to it
    // dangling; ask Kept() beforehand.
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
