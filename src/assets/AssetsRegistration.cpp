#include "assets/AssetsRegistration.h"

#include "assets/AssetBundleCache.h"
#include "assets/AssetDelivery.h"
#include "engine/bundle/BundleCache.h"
#include "playerdata/UserManager.h"

void AssetsRegistration::Register() {
    Nimbel::AssetDelivery::LoadFromSettings();
    UserManager::SetBundleCacheClear([] { engine::bundle::BundleCache::Clear(); });
}

void AssetsRegistration::Reset() {
    Nimbel::AssetBundleCache::ResetInstance();
    Nimbel::AssetDelivery::Shutdown();
    UserManager::SetBundleCacheClear(nullptr);
}
