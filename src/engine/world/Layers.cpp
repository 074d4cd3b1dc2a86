/*
 * Maps layer names to numbers and back through one fixed table, and builds masks from names.
 */
#include "engine/world/Layers.h"

#include <array>

namespace engine {

namespace {

// The project's layer table: the engine's fixed layers, then the game's own from 8 on.
const std::array<std::string, Layers::kCount>& Table() {
    // Built once on the first call; slots left unassigned stay empty strings.
    static const std::array<std::string, Layers::kCount> table = [] {
        std::array<std::string, Layers::kCount> names;
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        names[8] = "HiddenObject";
        names[9] = "MapClickable";
        return names;
    }();
    return table;
}

}  // namespace

int32_t Layers::NameToLayer(std::string_view name) {
    // An empty name would otherwise match the first unnamed slot, 3.
    if (name.empty()) return -1;
    const auto& table = Table();
    for (int32_t i = 0; i < kCount; ++i) {
        if (table[i] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int32_t layer) {
    static const std::string none;
    if (layer < 0 || layer >= kCount) return none;
    return Table()[layer];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t bits = 0;
    for (std::string_view name : names) {
        int32_t layer = Layers::NameToLayer(name);
        // Repeated names set the same bit again. Default and UI give 1 | 32 = 33; the shift is
        // unsigned so that layer 31 works too.
        if (layer >= 0) bits |= 1u << layer;
    }
    return LayerMask(static_cast<int32_t>(bits));
}

}  // namespace engine
