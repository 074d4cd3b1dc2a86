#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/Sprite.h"

namespace engine::bundle {

// Pictures shipped with the app: the PNG files of one folder of the resources folder, found by their
// name (the file name without ".png") in an index of that folder, never by joining a caller's text into
// a path. Loaded pictures are kept for the next request. Main thread only.
class ShippedSprites {
public:
    // Null when the folder has no picture of that name, or its file is not a readable PNG.
    static std::shared_ptr<const Sprite> Load(std::string_view folder, std::string_view name);
    // The picture names the folder holds, sorted.
    static std::vector<std::string> Names(std::string_view folder);
    // Forgets the indexes and the loaded pictures (after the resources folder moved).
    static void Reset();
};

}  // namespace engine::bundle
