#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers as a bit per layer number, as point queries and cameras take it.
struct LayerMask {
    int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(int32_t bits) : value(bits) {}

    static constexpr LayerMask Everything() { return LayerMask(-1); }
    static constexpr LayerMask Nothing() { return LayerMask(0); }
    // The mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int32_t layer) const {
        return layer >= 0 && layer < 32 && (static_cast<uint32_t>(value) >> layer & 1u) != 0;
    }
    constexpr bool operator==(const LayerMask&) const = default;
};

// The project's named layers. Numbers 0..31; a number without a name is unused.
class Layers {
public:
    static constexpr int32_t kCount = 32;

    // -1 for a name the project does not define.
    static int32_t NameToLayer(std::string_view name);
    // Empty for an unused or out-of-range number.
    static const std::string& LayerToName(int32_t layer);
};

}  // namespace engine
