#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Shader property names as ids, so that hot paths set material properties without string lookups.
class Shader {
public:
    // The same id for the same name for the whole run; ids start at 1.
    static int32_t PropertyToID(std::string_view name);
    // The name of an id handed out before; empty otherwise.
    static const std::string& PropertyName(int32_t id);
};

}  // namespace engine
