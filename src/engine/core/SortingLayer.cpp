/*
 * Keeps the layer names in one list shared by the whole process and works out a layer's value from
 * its position there.
 */
#include "engine/core/SortingLayer.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// A function-local static is built at first use, so the list exists even for callers in static
// initialization.
std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Default"};
    return names;
}

}  // namespace

void SortingLayer::SetLayers(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    Names() = std::move(names);
}

const std::vector<std::string>& SortingLayer::Layers() {
    return Names();
}

int32_t SortingLayer::ValueOf(std::string_view name) {
    const auto& names = Names();
    auto def = std::find(names.begin(), names.end(), "Default");
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return 0;
    // With the layers Back, Default, Front the values are -1, 0 and 1.
    return static_cast<int32_t>(it - def);
}

bool SortingLayer::Exists(std::string_view name) {
    const auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace engine
