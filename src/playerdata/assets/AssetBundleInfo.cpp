#include "playerdata/assets/AssetBundleInfo.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "net/AppEnvironment.h"

using engine::codec::Field;

std::string AssetBundleInfo::LocalUri() const {
    return name.value_or("") + "-" + asset_hash.value_or("");
}

std::string AssetBundleInfo::Uri() const {
    return Tarka::Network::AppEnvironment::Join(Tarka::Network::AppEnvironment::AssetRoot(), LocalUri());
}

std::optional<engine::bundle::Hash128> AssetBundleInfo::Hash128() const {
    if (!asset_hash) return std::nullopt;
    return engine::bundle::Hash128::Parse(*asset_hash);
}

std::optional<engine::bundle::CachedBundle> AssetBundleInfo::CachedAssetBundle() const {
    auto hash = Hash128();
    if (!hash || !name) return std::nullopt;
    return engine::bundle::CachedBundle{*name, *hash};
}

bool AssetBundleInfo::IsSafe() const {
    return name && engine::bundle::IsSafeBundleName(*name) && Hash128().has_value();
}

void AssetBundleInfo::DropUnsafeDependencies() {
    std::erase_if(dependency, [&](const std::string& entry) {
        if (engine::bundle::IsSafeBundleName(entry)) return false;
        engine::Log::Warning("bundle " + name.value_or("") +
                             ": a dependency that is no bundle name is skipped");
        return true;
    });
}

AssetBundleInfoFormatter::AssetBundleInfoFormatter()
    : MapRecordFormatter(
          {Field("name", &AssetBundleInfo::name), Field("asset_hash", &AssetBundleInfo::asset_hash),
           Field("crc", &AssetBundleInfo::crc), Field("dependency", &AssetBundleInfo::dependency)}) {}
