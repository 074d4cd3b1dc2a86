/*
 * Splits a listed file name into bundle name and version, on construction and again after loading,
 * as only the file name is saved.
 */
#include "playerdata/assets/AssetBundleManifestInfo.h"

#include <utility>

#include "net/AppEnvironment.h"

AssetBundleManifestInfo::AssetBundleManifestInfo(std::string fileName) : FileName(std::move(fileName)) {
    OnInitialize();
}

void AssetBundleManifestInfo::OnInitialize() {
    AssetBundleName.clear();
    AssetHash.clear();
    const std::size_t first = FileName.find('-');
    if (first != std::string::npos) AssetBundleName = FileName.substr(0, first);
    // Without a first "-" this search finds none either, so the version stays empty and first + 1
    // below is never computed from npos.
    const std::size_t second = FileName.find('-', first == std::string::npos ? 0 : first + 1);
    // "deco-ab12-1" has its dashes at 4 and 9, giving "ab12".
    if (second != std::string::npos) AssetHash = FileName.substr(first + 1, second - first - 1);
}

std::string AssetBundleManifestInfo::URI() const {
    return Tarka::Network::AppEnvironment::Join(Tarka::Network::AppEnvironment::AssetRoot(), FileName);
}

AssetBundleManifestInfoFormatter::AssetBundleManifestInfoFormatter()
    : ArrayRecordFormatter({engine::codec::Field(&AssetBundleManifestInfo::FileName)}) {}
