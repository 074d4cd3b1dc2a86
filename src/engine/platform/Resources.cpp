/*
 * Maps resource names to files under one process-wide root and reads them whole. Find checks a
 * path-like name with ResolveContained and then probes the known extensions, while FindInFolder
 * compares the name with a folder's entries. The load functions build on these two, and an
 * unresolved name or a file that does not open comes back as an empty optional. The root is looked
 * up on each call, so SetRoot and Reset affect the next lookup.
 */
#include "engine/platform/Resources.h"

#include <fstream>
#include <iterator>

#include "engine/platform/ContainedPath.h"
#include "engine/platform/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// The order is the priority: Find stops at the first hit and FindInFolder uses the index as a
// rank.
constexpr const char* kExtensions[] = {".json", ".txt", ".bytes"};

// With neither dots nor separators allowed, the folder is a single path component and ".." cannot
// pass.
bool IsPlainFolder(std::string_view folder) {
    if (folder.empty()) return false;
    for (char c : folder)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-'))
            return false;
    return true;
}

std::optional<std::string> ReadText(const fs::path& path) {
    // Binary mode keeps the bytes unchanged, which LoadBytes relies on.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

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
    for (const char* extension : kExtensions) {
        fs::path candidate = *base;
        // Appends to the last component without a separator, so "a.b" becomes "a.b.json";
        // replace_extension would lose ".b".
        candidate += extension;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    auto path = Find(name);
    if (!path) return std::nullopt;
    return ReadText(*path);
}

std::optional<fs::path> Resources::FindInFolder(std::string_view folder, std::string_view name) {
    if (!IsPlainFolder(folder)) {
        Log::Warning("Resources: refused folder " + std::string(folder));
        return std::nullopt;
    }
    std::error_code ec;
    std::optional<fs::path> found;
    // Starts one past the last index, so any known extension wins at first. After a ".txt" (rank
    // 1) only ".json" (index 0) can replace it, whatever order the listing has.
    std::size_t rank = std::size(kExtensions);
    for (const auto& entry : fs::directory_iterator(RootPath() / std::string(folder), ec)) {
        if (!entry.is_regular_file(ec) || entry.path().stem().string() != name) continue;
        for (std::size_t i = 0; i < rank; ++i) {
            if (entry.path().extension() == kExtensions[i]) {
                found = entry.path();
                rank = i;
                break;
            }
        }
    }
    return found;
}

std::optional<std::string> Resources::LoadTextInFolder(std::string_view folder, std::string_view name) {
    auto path = FindInFolder(folder, name);
    if (!path) return std::nullopt;
    return ReadText(*path);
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
