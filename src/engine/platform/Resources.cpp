#include "engine/platform/Resources.h"

#include <fstream>
#include <iterator>

#include "engine/platform/ContainedPath.h"
#include "engine/platform/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

fs::path& RootPath() {
    static fs::path root = GAME_DEFAULT_RESOURCES_DIR;
    return root;
}

}  // namespace

const fs::path& Resources::Root() {
    return RootPath();
}
void Resources::SetRoot(const fs::path& root) {
    RootPath() = root;
}

std::optional<fs::path> Resources::Find(std::string_view name) {
    auto base = ResolveContained(RootPath(), name);
    if (!base) {
        Log::Warning("Resources: refused name " + std::string(name));
        return std::nullopt;
    }
    for (const char* extension : {".json", ".txt", ".bytes"}) {
        fs::path candidate = *base;
        candidate += extension;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    auto path = Find(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view name) {
    auto text = LoadText(name);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

void Resources::Reset() {
    RootPath() = GAME_DEFAULT_RESOURCES_DIR;
}

}  // namespace engine
