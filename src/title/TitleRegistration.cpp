#include "title/TitleRegistration.h"

#include "engine/core/Engine.h"
#include "title/TitleTemplates.h"
#include "title/webview/WebViewSites.h"

void TitleRegistration::Register() {
    TitleTemplates::Register(engine::Engine::Instance().GetTemplates());
    WebViewSites::LoadFromSettings();
}

void TitleRegistration::Reset() {
    WebViewSites::SetAllowedSites({});
}
