/*
 * Translates between layer names, layer numbers and bit masks, using the layer list of the current
 * runtime's project. With no runtime, no name is known.
 */
#include "engine/physics/LayerMask.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentCache.h"

namespace engine {

namespace {
const ProjectSettings* Project() {
    Runtime* rt = Runtime::Current();
    return rt ? &ContentCache::Of(*rt).Project() : nullptr;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view layerName) {
    const ProjectSettings* p = Project();
    return p ? p->LayerIndex(std::string(layerName)) : -1;
}

std::string LayerMask::LayerToName(int layer) {
    const ProjectSettings* p = Project();
    // The range is checked first because the number indexes the project's list directly.
    if (!p || layer < 0 || layer > 31) return {};
    return p->layers[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    unsigned mask = 0;
    for (std::string_view name : layerNames) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Debug::LogError(fmt::format("LayerMask::GetMask: no layer is named '{}'", name));
            continue;
        }
        // Layers 0 and 3 give 1 | 8 = 9. The unsigned 1 keeps the shift for layer 31 well defined.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::Reflect(TypeBuilder<LayerMask>& t) {
    t.Field("Value", &LayerMask::Value);
}

ENGINE_REGISTER_STRUCT(LayerMask);

}  // namespace engine
