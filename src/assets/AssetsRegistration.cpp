#include "assets/AssetsRegistration.h"

#include "assets/AssetBundleCache.h"
#include "assets/AssetDelivery.h"
#include "assets/AssetDownloadPresenter.h"
#include "engine/bundle/BundleCache.h"
#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "playerdata/UserManager.h"

void AssetsRegistration::Register() {
    Nimbel::AssetDelivery::LoadFromSettings();
    UserManager::SetBundleCacheClear([] { engine::bundle::BundleCache::Clear(); });
    // Replaces the UI kit's placeholder of the register's slot.
    engine::Engine::Instance().GetTemplates().Register(AssetDownloadPresenter::Template,
                                                       AssetDownloadPresenter::BuildTemplate);
}

void AssetsRegistration::Reset() {
    Nimbel::AssetBundleCache::ResetInstance();
    Nimbel::AssetDelivery::Shutdown();
    UserManager::SetBundleCacheClear(nullptr);
}
