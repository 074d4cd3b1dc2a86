/*
 * Finds a folder's place on disk by asking engine::PersistentData for its full path.
 */
#include "store/SaveFolder.h"

#include "engine/platform/PersistentData.h"

std::optional<std::filesystem::path> SaveFolder::PersistentSavePath(std::string_view folder) {
    return engine::PersistentData::FullPath(folder);
}
