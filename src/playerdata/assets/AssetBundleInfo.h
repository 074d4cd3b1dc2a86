#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/MapRecordFormatter.h"

// One bundle's manifest, as downloaded beside the bundle and as remembered once the bundle is in the
// device's cache: its name, its version (32 hexadecimal characters), the checksum the cache verifies and
// the bundles it depends on. The addresses are derived at each use, so a remembered manifest always points
// at the current asset root.
class AssetBundleInfo {
public:
    std::optional<std::string> name;
    std::optional<std::string> asset_hash;
    std::uint32_t crc = 0;
    std::vector<std::string> dependency;  // none in a manifest reads as empty

    AssetBundleInfo() = default;
    AssetBundleInfo(std::string name, std::string assetHash, std::uint32_t crc,
                    std::vector<std::string> dependency)
        : name(std::move(name)),
          asset_hash(std::move(assetHash)),
          crc(crc),
          dependency(std::move(dependency)) {}

    // Name and version joined by "-": the bundle file's name.
    std::string LocalUri() const;
    // The address of the bundle file under the asset root.
    std::string Uri() const;

    bool operator==(const AssetBundleInfo&) const = default;
};

// Saved and downloaded form: a map of "name", "asset_hash", "crc" and "dependency", written in that order;
// keys are read in any order and unknown ones skipped.
class AssetBundleInfoFormatter final : public engine::codec::MapRecordFormatter<AssetBundleInfo> {
public:
    AssetBundleInfoFormatter();
};
