#include "title/TitleRegistration.h"

#include "app/PrefabRegister.h"
#include "engine/core/Engine.h"
#include "playerdata/title/NotificationSave.h"
#include "title/notice/AppNotification.h"
#include "title/notice/NoticeClient.h"
#include "title/terms/TermsOfUseDialog.h"

void TitleRegistration::Register() {
    NoticeClient::LoadFromSettings();
    engine::TemplateRegistry& templates = engine::Engine::Instance().GetTemplates();
    AppNotification::RegisterTemplate(templates);
    TermsOfUseDialog::RegisterTemplate(templates, Nimbel::UI::PrefabRegister().TermsOfUseDialog);
    NotificationSave::SetQueueStarter([] {
        if (AppNotification* banner = AppNotification::Instance()) banner->StartObserveQueue();
    });
}

void TitleRegistration::Reset() {
    NotificationSave::SetQueueStarter(nullptr);
    TermsOfUseDialog::SetPageOpener(nullptr);
    NoticeClient::Shutdown();
}
