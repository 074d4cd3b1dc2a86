#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What ships with the app, read by name from the resources folder. A name has no extension and uses
// "/" between folders ("Master/text_ja"); it resolves to the first existing file of the name followed
// by ".json", ".txt" or ".bytes", in that order. Names that could leave the folder are refused.
class Resources {
public:
    static const std::filesystem::path& Root();
    static void SetRoot(const std::filesystem::path& root);

    // The file a name resolves to, if any.
    static std::optional<std::filesystem::path> Find(std::string_view name);
    static std::optional<std::string> LoadText(std::string_view name);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name);
    // The file named name (without extension) among the files of one plain folder of the resources
    // ("Tutorial"), found in a listing of that folder, never by joining the name into a path; the
    // extensions count in Find's order. None for a folder name that is not a plain name.
    static std::optional<std::filesystem::path> FindInFolder(std::string_view folder, std::string_view name);
    static std::optional<std::string> LoadTextInFolder(std::string_view folder, std::string_view name);

    // Back to the repository's resources folder.
    static void Reset();
};

}  // namespace engine
