#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// The sub-folders of the persistent data folder. LocalData takes a folder by its name relative to the
// persistent data folder (SaveFolder::MasterData), so a name never leads outside it.
class SaveFolder {
public:
    static constexpr std::string_view MasterData = "master";

    // Where the folder lies on disk; none while no persistent data folder is set.
    static std::optional<std::filesystem::path> PersistentSavePath(std::string_view folder);
};
