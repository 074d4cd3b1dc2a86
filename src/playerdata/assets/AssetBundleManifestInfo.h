#pragma once

#include <string>

#include "engine/codec/ArrayRecordFormatter.h"

// One entry of the server's bundle list: a file name of the form bundle name, "-", version, "-", further
// text. Only the file name is stored; the rest is derived from it.
class AssetBundleManifestInfo {
public:
    std::string FileName;
    std::string AssetBundleName;  // the text before the first "-"
    std::string AssetHash;        // the text between the first and the second "-"

    AssetBundleManifestInfo() = default;
    explicit AssetBundleManifestInfo(std::string fileName);

    // Derives the bundle name and version from the file name; a part without its "-" stays empty.
    void OnInitialize();
    // The address of the bundle's manifest under the asset root.
    std::string URI() const;
    // Puzzle backgrounds, level layouts and puzzle item groups: fetched only for the spot about to be
    // played.
    bool IsLevelAsset() const { return AssetBundleName.starts_with("spot_"); }

    void OnAfterDeserialize() { OnInitialize(); }

    bool operator==(const AssetBundleManifestInfo&) const = default;
};

// Saved form: [FileName].
class AssetBundleManifestInfoFormatter final
    : public engine::codec::ArrayRecordFormatter<AssetBundleManifestInfo> {
public:
    AssetBundleManifestInfoFormatter();
};
