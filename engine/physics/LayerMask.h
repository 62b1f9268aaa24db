// A set of the 32 layers as bits, for queries; built from layer names.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/data/Reflect.h"

namespace engine {

struct LayerMask {
    int Value = ~0;

    static constexpr int All = ~0;

    // Names the project does not know are reported and left out.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    static int NameToLayer(std::string_view layerName);  // -1 when unnamed
    static std::string LayerToName(int layer);           // empty when unnamed

    bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(Value) >> layer) & 1u);
    }
    operator int() const { return Value; }  // NOLINT: masks pass where queries take bits

    static void Reflect(TypeBuilder<LayerMask>& t);
};

}  // namespace engine
