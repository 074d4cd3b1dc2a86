#include "title/TitleRegistration.h"

#include <memory>
#include <string>
#include <string_view>

#include "app/audio/AudioManager.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/UITemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AppSettings.h"
#include "playerdata/title/NotificationSave.h"
#include "puzzle/result/ResultServices.h"
#include "title/ads/AdUnit.h"
#include "title/ads/RewardMoviePlayer.h"
#include "title/ads/TarkaAdManager.h"
#include "title/analytics/SdkManager.h"
#include "title/migration/MigrationCodeDialog.h"
#include "title/migration/MigrationCodeInputDialog.h"
#include "title/migration/MigrationDialog.h"
#include "title/notice/AppNotification.h"
#include "title/notice/NoticeClient.h"
#include "title/screen/TitlePresenter.h"
#include "title/support/OptionPresenter.h"
#include "title/support/SupportMenuPresenter.h"
#include "title/terms/TermsOfUseDialog.h"
#include "title/webview/WebView.h"
#include "title/webview/WebViewSites.h"

namespace {

// The rewarded video that opens a puzzle's treasure box.
class TreasureMovie final : public puzzle::IRewardMovie {
public:
    void Load() override { _player.Load(); }
    void PlayMovie() override { _player.PlayMovie(); }
    engine::Observable<bool> OnCompleted() const override { return _player.OnCompleted(); }
    void Dispose() override { _player.Dispose(); }

private:
    RewardMoviePlayer _player{AdUnit::Type::Treasure};
};

}  // namespace

void TitleRegistration::Register() {
    NoticeClient::LoadFromSettings();
    WebViewSites::LoadFromSettings();
    AdUnit::LoadFromSettings();
    engine::TemplateRegistry& templates = engine::Engine::Instance().GetTemplates();
    // The kept "Managers" object: the audio, the analytics and attribution reporter and the ads' start-up.
    templates.Register(
        Nimbel::UI::UITemplates::Managers, [key = engine::AppSettings::GetString("attribution_key")] {
            auto root = std::make_unique<engine::GameObject>(Nimbel::UI::UITemplates::Managers);
            Nimbel::AudioManager::AddTo(*root);
            root->AddComponent<SdkManager>(key);
            root->AddComponent<TarkaAdManager>();
            return root;
        });
    TitlePresenter::RegisterScene(engine::Engine::Instance().GetScenes());
    AppNotification::RegisterTemplate(templates);
    TermsOfUseDialog::RegisterTemplate(templates);
    WebView::RegisterTemplate(templates);
    SupportMenuPresenter::RegisterTemplate(templates);
    OptionPresenter::RegisterTemplate(templates);
    MigrationDialog::RegisterTemplate(templates);
    MigrationCodeDialog::RegisterTemplate(templates);
    MigrationCodeInputDialog::RegisterTemplate(templates);
    // The terms page opens in the web view window, stacked over the terms dialog.
    TermsOfUseDialog::SetPageOpener([](std::string_view titleKey, const std::string& url) {
        using Nimbel::UI::GlobalCanvas;
        GlobalCanvas::UIStack().Open<WebView>(GlobalCanvas::Prefabs().WebView, [&](WebView& window) {
            window.Open(std::string(titleKey), url);
        });
    });
    NotificationSave::SetQueueStarter([] {
        if (AppNotification* banner = AppNotification::Instance()) banner->StartObserveQueue();
    });
    puzzle::ResultServices::SetTreasureMovies([] { return std::make_unique<TreasureMovie>(); });
}

void TitleRegistration::Reset() {
    puzzle::ResultServices::SetTreasureMovies(nullptr);
    NotificationSave::SetQueueStarter(nullptr);
    TermsOfUseDialog::SetPageOpener(nullptr);
    NoticeClient::Shutdown();
    WebViewSites::SetAllowedSites({});
}
