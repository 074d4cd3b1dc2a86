#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/bundle/BundleLimits.h"
#include "engine/core/Vector3.h"

namespace engine::bundle {

// Bytes that are not a bundle of this format, or a bundle whose entries do not read.
class BundleFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A picture of a bundle as stored: its PNG file and how it is placed.
struct BundleSpriteEntry {
    std::string name;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    std::vector<uint8_t> png;
};

// An object template of a bundle as stored: a tree of named objects whose components are named types of
// the compiled-in component registry with their field values. Only data: nothing in a bundle runs.
struct BundleTemplateEntry {
    std::string name;
    nlohmann::ordered_json root;
};

// A whole bundle as its file holds it.
struct BundleContents {
    std::string name;
    std::vector<BundleSpriteEntry> sprites;
    std::vector<BundleTemplateEntry> templates;
};

// The file is one MessagePack value:
//   ["asset_bundle", 1, name, [[sprite name, pivot x, pivot y, pixels per unit, PNG bytes]...],
//    [[template name, root node]...]]
// where a node is a map {"name", "active", "layer", "position", "rotation", "scale", "components",
// "children"} (see BundleTemplate). Entry names are unique within their kind.
class BundleFile {
public:
    static constexpr int32_t Version = 1;
    // Limits on what one file may declare, so that hostile data cannot make a load reserve without end.
    static constexpr std::size_t MaxEntries = 65536;
    static constexpr std::size_t MaxNameLength = 256;

    static std::vector<uint8_t> Encode(const BundleContents& contents);
    // BundleFormatError for anything but a whole file of this format and version, and for templates over
    // the limits (objects, their depth and components), which are counted before a template is read in.
    static BundleContents Decode(std::span<const uint8_t> bytes,
                                 const BundleLimits& limits = BundleLimits::Current());
};

}  // namespace engine::bundle
