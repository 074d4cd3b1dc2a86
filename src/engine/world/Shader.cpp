/*
 * Numbers property names on first use and finds them again by name or id in one shared table.
 */
#include "engine/world/Shader.h"

#include <unordered_map>
#include <vector>

namespace engine {

namespace {

struct PropertyTable {
    std::unordered_map<std::string, int32_t> ids;
    // The empty name holds index 0, so real ids start at 1 and unknown ids have a string to
    // return.
    std::vector<std::string> names{""};
};

PropertyTable& Table() {
    static PropertyTable table;
    return table;
}

}  // namespace

int32_t Shader::PropertyToID(std::string_view name) {
    PropertyTable& table = Table();
    auto it = table.ids.find(std::string(name));
    if (it != table.ids.end()) return it->second;
    // Taken before the push, the size is the index the name will get.
    auto id = static_cast<int32_t>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int32_t id) {
    PropertyTable& table = Table();
    if (id <= 0 || static_cast<size_t>(id) >= table.names.size()) return table.names[0];
    return table.names[static_cast<size_t>(id)];
}

}  // namespace engine
