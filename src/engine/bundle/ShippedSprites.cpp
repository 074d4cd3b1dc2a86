/*
 * Turns a folder and a picture name into a shared sprite through a cache filled on demand. The
 * first request for a folder lists its PNG files; later ones look names up in that list, decode a
 * file when it is first asked for and hand out the same object from then on. All of it hangs on
 * one shared state tied to the current resources root, so a changed root drops everything at the
 * next request.
 */
#include "engine/bundle/ShippedSprites.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <unordered_map>

#include "engine/bundle/PngImage.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"

namespace engine::bundle {

namespace fs = std::filesystem;

namespace {

struct FolderIndex {
    // Keyed by the file's stem, so "icon.png" is found as "icon"; the path comes from the
    // directory listing.
    std::unordered_map<std::string, fs::path> files;
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> loaded;
};

struct State {
    fs::path root;
    std::map<std::string, FolderIndex, std::less<>> folders;
};

State& Shared() {
    static State state;
    return state;
}

// Only plain folder names of the resources folder are indexed: the index itself never leaves it.
bool IsPlainFolder(std::string_view folder) {
    if (folder.empty() || folder == "." || folder == "..") return false;
    return std::all_of(folder.begin(), folder.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

FolderIndex* Index(std::string_view folder) {
    if (!IsPlainFolder(folder)) return nullptr;
    State& state = Shared();
    if (state.root != Resources::Root()) {
        state.folders.clear();
        state.root = Resources::Root();
    }
    auto it = state.folders.find(folder);
    if (it != state.folders.end()) return &it->second;
    FolderIndex index;
    std::error_code ec;
    const fs::path path = state.root / std::string(folder);
    if (fs::is_directory(path, ec)) {
        for (const auto& entry : fs::directory_iterator(path, ec)) {
            if (!entry.is_regular_file(ec) || entry.path().extension() != ".png") continue;
            index.files.emplace(entry.path().stem().string(), entry.path());
        }
    }
    // A folder that does not exist is stored too, as an empty index, and is not looked at again
    // until the root changes or Reset runs. The pointer stays valid while other folders are added,
    // since map nodes do not move.
    return &state.folders.emplace(std::string(folder), std::move(index)).first->second;
}

}  // namespace

std::shared_ptr<const Sprite> ShippedSprites::Load(std::string_view folder, std::string_view name) {
    FolderIndex* index = Index(folder);
    if (!index) return nullptr;
    const std::string key(name);
    if (auto it = index->loaded.find(key); it != index->loaded.end()) return it->second;
    auto file = index->files.find(key);
    if (file == index->files.end()) return nullptr;
    std::ifstream in(file->second, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    std::optional<PngImage> image = PngImage::Decode(bytes, &error);
    if (!image) {
        // A failure is not kept in `loaded`, so a further request reads the file and warns again.
        Log::Warning("shipped picture " + std::string(folder) + "/" + key + ": " + error);
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = key;
    // Only the size of the decoded picture is used; its pixels are dropped when `image` goes out
    // of scope.
    sprite->rect = Rect(0, 0, static_cast<float>(image->width), static_cast<float>(image->height));
    sprite->texture = std::string(folder) + "/" + key;
    std::shared_ptr<const Sprite> shared = std::move(sprite);
    index->loaded.emplace(key, shared);
    return shared;
}

std::vector<std::string> ShippedSprites::Names(std::string_view folder) {
    std::vector<std::string> names;
    if (FolderIndex* index = Index(folder)) {
        for (const auto& [name, path] : index->files) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void ShippedSprites::Reset() {
    Shared() = State{};
}

}  // namespace engine::bundle
