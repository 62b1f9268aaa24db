#include "game/replay/RunFingerprint.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/FileBytes.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/services/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/replay/GhostRunner.h"

namespace Quillon::Dunmere {

namespace {

// FNV-1a: small, and the same bits on every platform.
struct Digest {
    uint64_t value = 14695981039346656037ull;
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    void Add(float f) {
        // -0 and 0 are the same place.
        if (f == 0) f = 0;
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Add(&bits, sizeof bits);
    }
    std::string Hex() const { return engine::Format("{:016x}", value); }
};

void AddObject(Digest& d, const engine::GameObject& o) {
    // What the screen shows of a run (menus, a replay's badge) is not what decides it.
    if (!o.activeInHierarchy() || o.GetComponent<engine::RectTransform>()) return;
    // Nor is the ghost: it shows in play and not in a replay of the same run.
    if (o.GetComponent<GhostRunner>()) return;
    d.Add(o.name().data(), o.name().size());
    const engine::Vector3 p = o.transform().position();
    d.Add(p.x);
    d.Add(p.y);
    d.Add(o.transform().eulerAngles().z);
    if (const auto* body = o.GetComponent<engine::Rigidbody2D>()) {
        d.Add(body->velocity().x);
        d.Add(body->velocity().y);
        d.Add(body->angularVelocity());
    }
    for (const engine::Transform* child : o.transform().children())
        AddObject(d, child->gameObject());
}

}  // namespace

std::string LevelContentVersion(const std::string& scene) {
    const engine::Runtime* rt = engine::Runtime::Current();
    const std::string root = rt ? rt->options().contentRoot : std::string(DUNMERE_CONTENT_DIR);
    const std::string files[] = {"levels/" + scene + ".tmj", "assets/LevelData/" + scene + ".json",
                                 "scenes/" + scene + ".json", "templates/LevelScene.json",
                                 "templates/Player.json"};
    Digest d;
    for (const std::string& file : files) {
        std::vector<char> bytes;
        // A file the level lacks counts as its absence, so adding one changes the version.
        const bool read = engine::ReadFileBytes(root + "/" + file, bytes, size_t{16} << 20);
        d.Add(file.data(), file.size());
        d.Add(&read, sizeof read);
        d.Add(bytes.data(), bytes.size());
    }
    return d.Hex();
}

std::string RunStateHash() {
    Digest d;
    if (engine::Runtime* rt = engine::Runtime::Current())
        for (const engine::GameObject* root : rt->activeScene().GetRootGameObjects())
            AddObject(d, *root);
    const auto words = engine::Random::state().Words();
    d.Add(words.data(), sizeof words);
    return d.Hex();
}

}  // namespace Quillon::Dunmere
