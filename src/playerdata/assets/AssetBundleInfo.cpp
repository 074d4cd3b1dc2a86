/*
 * Builds a bundle's file name and, from that, its address, and binds the manifest's keys to the
 * fields.
 */
#include "playerdata/assets/AssetBundleInfo.h"

#include "net/AppEnvironment.h"

using engine::codec::Field;

std::string AssetBundleInfo::LocalUri() const {
    // An absent name or version counts as empty text, so a record with neither gives "-".
    return name.value_or("") + "-" + asset_hash.value_or("");
}

std::string AssetBundleInfo::Uri() const {
    return Tarka::Network::AppEnvironment::Join(Tarka::Network::AppEnvironment::AssetRoot(), LocalUri());
}

AssetBundleInfoFormatter::AssetBundleInfoFormatter()
    : MapRecordFormatter(
          {Field("name", &AssetBundleInfo::name), Field("asset_hash", &AssetBundleInfo::asset_hash),
           Field("crc", &AssetBundleInfo::crc), Field("dependency", &AssetBundleInfo::dependency)}) {}
