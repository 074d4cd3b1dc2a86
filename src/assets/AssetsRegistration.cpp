#include "assets/AssetsRegistration.h"

#include <string>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "assets/AssetBundleCache.h"
#include "assets/AssetDelivery.h"
#include "assets/AssetDownloadPresenter.h"
#include "engine/bundle/BundleCache.h"
#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "playerdata/PlayerDataServices.h"

namespace {

// The download window as the scene change opens it.
class DownloadScreen final : public IAssetDownloadScreen {
public:
    void Open(AssetBundleSave::ManifestList downloadList, bool checkDependency,
              std::function<void()> onComplete, std::function<void()> onClosed) override {
        using Nimbel::UI::GlobalCanvas;
        GlobalCanvas::UIStack().Open<AssetDownloadPresenter>(
            GlobalCanvas::Prefabs().AssetDownload, [&](AssetDownloadPresenter& window) {
                window.SetOnEnd(std::move(onComplete), std::move(onClosed));
                window.Show(std::move(downloadList), checkDependency);
            });
    }
    void RemoveUnusedAssetBundle() override {
        Nimbel::AssetBundleCache::Instance().RemoveUnusedAssetBundle();
    }
};

// The device's bundle cache, which the user manager empties with the bundle state.
class DeviceBundles final : public IDownloadedBundles {
public:
    void Clear() override { engine::bundle::BundleCache::Clear(); }
};

// The bundle cache loading ahead what a scene is about to take.
class BundlePreload final : public IBundlePreload {
public:
    engine::Task<void> Preload(std::vector<std::string> names) override {
        // Every read starts before the first is awaited, so the bundles load side by side.
        std::vector<engine::Task<void>> loads;
        loads.reserve(names.size());
        for (const std::string& name : names) loads.push_back(Nimbel::AssetBundleCache::Instance().LoadAssetBundle(name));
        for (engine::Task<void>& load : loads) co_await load;
    }
};

DownloadScreen g_downloadScreen;
DeviceBundles g_deviceBundles;
BundlePreload g_bundlePreload;

}  // namespace

void AssetsRegistration::Register() {
    Nimbel::AssetDelivery::LoadFromSettings();
    PlayerDataServices::DownloadedBundles.Set(g_deviceBundles);
    // Replaces the UI kit's placeholder of the register's slot.
    AssetDownloadPresenter::RegisterTemplate(engine::Engine::Instance().GetTemplates());
    PlayerDataServices::DownloadScreen.Set(g_downloadScreen);
    PlayerDataServices::BundlePreload.Set(g_bundlePreload);
}

void AssetsRegistration::Reset() {
    Nimbel::AssetBundleCache::ResetInstance();
    Nimbel::AssetDelivery::Shutdown();
}
