/*
 * Keeps one process-wide factory that turns runtime options into a scene loader, and falls back to
 * a loader without scenes while no factory is set.
 */
#include "engine/core/SceneLoader.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
SceneLoader::Factory& DefaultFactory() {
    // Built on first use, so a static initializer in another source file can register its factory
    // whatever order the files are initialized in.
    static SceneLoader::Factory factory;
    return factory;
}

// Stands in when a program links no loader, so the runtime never checks for one.
class NoScenes : public SceneLoader {
public:
    std::vector<std::unique_ptr<GameObject>> BuildScene(
        const std::string& name, std::vector<ContentError>& errors) override {
        errors.push_back({name, "", "no scene loader is linked into this program"});
        return {};
    }
    const std::vector<std::string>& BuildList() override { return _none; }
    int BuildIndexOf(const std::string&) override { return -1; }

private:
    std::vector<std::string> _none;
};
}  // namespace

void SceneLoader::SetDefaultFactory(Factory factory) {
    DefaultFactory() = std::move(factory);
}

std::unique_ptr<SceneLoader> SceneLoader::MakeDefault(const RuntimeOptions& options) {
    if (DefaultFactory()) return DefaultFactory()(options);
    return std::make_unique<NoScenes>();
}

}  // namespace engine
