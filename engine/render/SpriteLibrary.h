// Loads sprites by content path once and keeps them for the runtime's life;
// also serves Resources::Load for sprites under content/resources/.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/RuntimeModule.h"
#include "engine/render/Sprite.h"

namespace engine {

class ContentCache;

class SpriteLibrary : public RuntimeModule {
public:
    // The current runtime's library (created on first use).
    static SpriteLibrary& Get();

    // By content path ("sprites/Circle.shape.json"); null with an error line when missing.
    Sprite* Load(const std::string& contentPath);
    // Same, with the failure returned instead of logged.
    Sprite* Load(const std::string& contentPath, std::string& error);
    // A plain white circle, for particles that name no sprite.
    Sprite* DefaultParticle();
    // Sprites made at run time (a map layer's tiles put together), kept by a
    // name of their maker's choosing; null when none is kept under `key`.
    Sprite* Kept(const std::string& key) const;
    Sprite* Keep(const std::string& key, std::unique_ptr<Sprite> sprite);

private:
    void EnsureRegistered();
    // By full path; `name` is what messages call the file.
    Sprite* LoadFileOnce(const std::string& file, const std::string& name, std::string& error);

    const ContentCache* _content = nullptr;  // whose folder sprites are read from; set by Get()
    bool _registered = false;
    std::map<std::string, std::unique_ptr<Sprite>> _byFile;
    std::map<std::string, std::unique_ptr<Sprite>> _made;
    std::map<std::string, std::string> _failed;  // file to why it could not be loaded
    std::unique_ptr<Sprite> _defaultParticle;
};

}  // namespace engine
