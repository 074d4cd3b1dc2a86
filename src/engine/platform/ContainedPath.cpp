/*
 * Rejects unsuitable names, then joins the normalised rest to the root, without touching the disk.
 */
#include "engine/platform/ContainedPath.h"

namespace engine {

std::optional<std::filesystem::path> ResolveContained(const std::filesystem::path& root,
                                                      std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    std::filesystem::path relative(name);
    // Joining an absolute path with / would discard root altogether.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return std::nullopt;
    for (const auto& part : relative) {
        // Refused even where it would stay inside, as in "a/../b".
        if (part == "..") return std::nullopt;
    }
    auto normal = relative.lexically_normal();
    if (normal.empty() || normal == ".") return std::nullopt;
    return root / normal;
}

}  // namespace engine
