/*
 * Maps each support menu entry to its action. Web pages and the migration dialog go onto the
 * global UI stack, while the policy, help and contact entries use the canvas's own calls. Clearing
 * the cache is the one entry with a step in between: a popup has to return Ok before anything is
 * reset.
 */
#include "title/support/SupportMenuModel.h"

#include "app/stack/GlobalCanvas.h"
#include "app/text/Language.h"
#include "app/text/Word.h"
#include "masterdata/MasterData.h"
#include "net/AppEnvironment.h"
#include "playerdata/UserManager.h"
#include "title/migration/MigrationCodeInputDialog.h"
#include "title/webview/WebView.h"

namespace {

using Nimbel::UI::GlobalCanvas;
using Tarka::Network::AppEnvironment;

// The callback holds both strings by reference, and the title key is a temporary made in
// ClickMenu, so the callback must run before Open returns. If it were kept for later, it would
// need copies.
void OpenPage(const std::string& titleKey, const std::string& url) {
    GlobalCanvas::UIStack().Open<WebView>(GlobalCanvas::Prefabs().WebView,
                                          [&](WebView& window) { window.Open(titleKey, url); });
}

}  // namespace

void SupportMenuModel::ClickMenu(SupportMenuView::SupportMenuType type) {
    using Type = SupportMenuView::SupportMenuType;
    // There is no default case, so a value outside the listed types does nothing.
    switch (type) {
        case Type::News:
            // The language is read at each click, so a change takes effect the next time the page
            // is opened.
            OpenPage("ui_title_news", AppEnvironment::LocalizedNotice(Tarka::DataType::Language::Current));
            break;
        case Type::DeviceMigration:
            GlobalCanvas::UIStack().Open<MigrationCodeInputDialog>(
                GlobalCanvas::Prefabs().MigrationInputDialog);
            break;
        case Type::PrivacyPolicy:
            GlobalCanvas::ShowPrivacyPolicy();
            break;
        case Type::Help:
            GlobalCanvas::ShowHelp();
            break;
        case Type::ClearCache:
            ConfirmClearCache();
            break;
        case Type::Contact:
            GlobalCanvas::ShowContact();
            break;
        case Type::RightNotation:
            // One page, in Japanese, whatever the language.
            OpenPage("ui_title_right", AppEnvironment::Licenses());
            break;
    }
}

void SupportMenuModel::ConfirmClearCache() {
    const Word::DialogText& text = Word::GetDialogText("ui_title_cache", "ui_ok", "ui_cancel");
    GlobalCanvas::ShowPopup(
        text,
        [](UIDialogResult result) {
            // Any other result leaves the data untouched. ClearCache is static, so this callback
            // captures nothing and does not depend on the model still being alive.
            if (result == UIDialogResult::Ok) ClearCache();
        },
        GlobalCanvas::PopupType::Normal);
}

void SupportMenuModel::ClearCache() {
    // The master data logs a failed write itself; the stamp in memory is 0 either way.
    (void)Tarka::Setting::MasterData::Instance().ResetUpdatedTime();
    // Runs whatever the reset returned, so a failed write does not keep the bundle data.
    UserManager::Instance().DeleteAssetBundleSave();
}
