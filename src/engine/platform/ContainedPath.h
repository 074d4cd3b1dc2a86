#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// `root` joined with `name` when `name` is a relative name that stays inside `root`: not empty, not
// absolute, no ".." component, no NUL byte, and not naming `root` itself. Otherwise none.
// The check is on the text of the name; links inside the folder are trusted.
std::optional<std::filesystem::path> ResolveContained(const std::filesystem::path& root,
                                                      std::string_view name);

}  // namespace engine
