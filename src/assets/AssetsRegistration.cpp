#include "assets/AssetsRegistration.h"

#include "app/stack/GlobalCanvas.h"
#include "assets/AssetBundleCache.h"
#include "assets/AssetDelivery.h"
#include "assets/AssetDownloadPresenter.h"
#include "engine/bundle/BundleCache.h"
#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "playerdata/UserManager.h"
#include "playerdata/app/SceneTransitionManager.h"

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

DownloadScreen g_downloadScreen;

}  // namespace

void AssetsRegistration::Register() {
    Nimbel::AssetDelivery::LoadFromSettings();
    UserManager::SetBundleCacheClear([] { engine::bundle::BundleCache::Clear(); });
    // Replaces the UI kit's placeholder of the register's slot.
    AssetDownloadPresenter::RegisterTemplate(engine::Engine::Instance().GetTemplates());
    SceneTransitionManager::SetAssetDownloadScreen(&g_downloadScreen);
}

void AssetsRegistration::Reset() {
    Nimbel::AssetBundleCache::ResetInstance();
    Nimbel::AssetDelivery::Shutdown();
    UserManager::SetBundleCacheClear(nullptr);
    SceneTransitionManager::SetAssetDownloadScreen(nullptr);
}
