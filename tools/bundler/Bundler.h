#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/bundle/BundleFile.h"
#include "engine/bundle/Hash128.h"

namespace bundler {

// A source folder that cannot become bundles; the message names the folder or file and the reason.
class BundlerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One bundle built from a source folder.
struct BuiltBundle {
    std::string name;
    engine::bundle::Hash128 hash;  // the first 128 bits of the SHA-256 of the file
    uint32_t crc = 0;
    std::vector<std::string> dependency;
    std::vector<uint8_t> bytes;

    // "<name>-<hash>": the bundle file.
    std::string FileName() const;
    // "<name>-<hash>-manifest.json": the list's file name, under which the manifest is served.
    std::string ListFileName() const;
    // {"name", "asset_hash", "crc", "dependency"}.
    std::string ManifestJson() const;
};

// Builds every bundle of a source folder: each sub-folder is one bundle named by the folder, holding
//   *.png              pictures, named by the file name without ".png"
//   templates/*.json   object templates, named likewise (a node tree; see engine::bundle::TemplateNode)
//   bundle.json        optional: {"dependency": [names], "pixels_per_unit": n,
//                      "sprites": {"<picture>": {"pivot": [x, y], "pixels_per_unit": n}}}; a picture
//                      with "size": [w, h] and "fill": [r, g, b(, a)] and no PNG file is drawn in that colour
// Pictures come sorted by name.
// Bundles come sorted by name, their entries by file name, so the same folder always gives the same
// bytes and versions. BundlerError for a name that is not a safe bundle name without "-" (the server's
// list splits file names at "-"), a picture that is not a PNG, a template that is not a node tree, or a
// dependency on a bundle name that is not safe.
std::vector<BuiltBundle> BuildFolder(const std::filesystem::path& source);

// One bundle from contents already in memory (for tests that need bundles of a given shape or size).
BuiltBundle FromContents(const engine::bundle::BundleContents& contents,
                         std::vector<std::string> dependency = {});

// Writes what the delivery network serves and the game server lists: each bundle file, its manifest
// under its list file name, "asset_info.json" (version to file size) and "asset_list.json"
// ({"values": list file names, "updated_at": stamp}). The folder is created when missing.
void WriteDelivery(const std::vector<BuiltBundle>& bundles, const std::filesystem::path& out,
                   int32_t updatedAt);

}  // namespace bundler
