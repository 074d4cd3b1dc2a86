#include "title/TitleRegistration.h"

#include <string>
#include <string_view>

#include "app/GlobalCanvas.h"
#include "app/PrefabRegister.h"
#include "engine/core/Engine.h"
#include "playerdata/title/NotificationSave.h"
#include "title/TitleTemplates.h"
#include "title/notice/AppNotification.h"
#include "title/notice/NoticeClient.h"
#include "title/terms/TermsOfUseDialog.h"
#include "title/webview/WebView.h"
#include "title/webview/WebViewSites.h"

void TitleRegistration::Register() {
    NoticeClient::LoadFromSettings();
    WebViewSites::LoadFromSettings();
    engine::TemplateRegistry& templates = engine::Engine::Instance().GetTemplates();
    TitleTemplates::Register(templates);
    AppNotification::RegisterTemplate(templates);
    TermsOfUseDialog::RegisterTemplate(templates, Nimbel::UI::PrefabRegister().TermsOfUseDialog);
    // The terms page opens in the web view window, stacked over the terms dialog.
    TermsOfUseDialog::SetPageOpener([](std::string_view titleKey, const std::string& url) {
        using Nimbel::UI::GlobalCanvas;
        GlobalCanvas::UIStack()
            .PushPrefab<WebView>(GlobalCanvas::Prefabs().WebView)
            .Open(std::string(titleKey), url);
    });
    NotificationSave::SetQueueStarter([] {
        if (AppNotification* banner = AppNotification::Instance()) banner->StartObserveQueue();
    });
}

void TitleRegistration::Reset() {
    NotificationSave::SetQueueStarter(nullptr);
    TermsOfUseDialog::SetPageOpener(nullptr);
    NoticeClient::Shutdown();
    WebViewSites::SetAllowedSites({});
}
