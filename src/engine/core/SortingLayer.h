#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's sorting layers, back to front. "Default" is always there; a name that is not a layer
// sorts as "Default", as renderers with a misspelt layer do.
class SortingLayer {
public:
    // Replaces the layers; "Default" is put first when the list does not name it.
    static void SetLayers(std::vector<std::string> names);
    static const std::vector<std::string>& Layers();
    // The layer's place relative to "Default" (negative for layers behind it).
    static int32_t ValueOf(std::string_view name);
    static bool Exists(std::string_view name);
};

}  // namespace engine
