/*
 * Puts the embedded browser into a stacked window. Awake creates the browser and connects its
 * callbacks and the buttons, so it must run before Open loads a page. OnPageStarted then judges
 * every address the browser reports, and all ways of closing meet in OnClose, whose flag lets the
 * window pop only once.
 */
#include "title/webview/WebView.h"

#include "app/device/DebugLog.h"
#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/text/TextManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/UrlOpener.h"
#include "title/webview/WebViewSites.h"

void WebView::Awake() {
    _webview = std::make_unique<engine::WebView>();
    // The callbacks capture this, which works because the window owns the browser that holds them.
    _webview->SetOnPageFinished([this](engine::WebView& view, int32_t statusCode, const std::string& url) {
        OnPageFinished(view, statusCode, url);
    });
    // The page's own close request closes the window; the view goes with the window, never alone.
    _webview->SetOnShouldClose([this](engine::WebView&) {
        OnClose();
        return false;
    });
    _webview->SetOnPageStarted([this](const std::string& url) { return OnPageStarted(url); });
    if (auto* close = _parts.closeButton.Get()) Subscribe(close->OnClick(), [this] { OnClose(); });
    if (auto* blocker = _parts.blocker.Get()) Subscribe(blocker->OnClick(), [this] { OnClose(); });
}

void WebView::Open(const std::string& titleKey, const std::string& url) {
    _webview->CleanCache();
    if (auto* title = _parts.title.Get()) title->SetText(TextManager::Get(titleKey));
    GetGameObject().SetActive(true);
    _webview->Load(url);
    _webview->Show(false);
    Nimbel::Common::DebugLog::Log("Webview open " + engine::Log::Escape(url));
}

// Returns whether the browser may go on loading. An address on an allowed site stays here; any
// other closes the window first, and is then passed to the system opener or dropped with a
// warning.
bool WebView::OnPageStarted(const std::string& url) {
    // A page that starts while the window is closing is refused without reaching the system
    // opener.
    if (_closed) return false;
    if (WebViewSites::IsAllowed(url)) return true;
    OnClose();
    if (WebViewSites::MayOpenOutside(url)) {
        engine::UrlOpener::Open(url);
    } else {
        engine::Log::Warning("the web view dropped an address that is neither a web nor a store page");
    }
    return false;
}

void WebView::OnClose() {
    if (_closed) return;
    // Set before Hide and Close, so that a call coming back from either one returns at once.
    _closed = true;
    _webview->Hide(false);
    Close();
}

void WebView::OnGoBack() {
    // Without an earlier page this does nothing; it does not close the window.
    if (_webview->CanGoBack()) _webview->GoBack();
}

void WebView::OnGoForward() {
    if (_webview->CanGoForward()) _webview->GoForward();
}

// A finished page changes nothing in the window, whatever its status code.
void WebView::OnPageFinished(engine::WebView&, int32_t, const std::string&) {}

void WebView::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().WebView;
    // The name is captured by value, because the builder runs after this function has returned.
    templates.Register(name, [name] {
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<engine::GameObject>(name);
        UIBuilder::DimmedParts dimmed = UIBuilder::DimmedDialogContainer(*root, {1700, 1000});
        engine::GameObject& container = *dimmed.window;
        Parts parts;
        parts.blocker = dimmed.blocker;
        parts.title = &UIBuilder::Label(container, "Title", {1200, 80}, {0, 450});
        parts.closeButton = UIBuilder::MakeButton(container, "Close", {780, 450}, {100, 80}).button;
        UIBuilder::Panel(container, "Page", {1660, 880}, {0, -50});
        root->AddComponent<WebView>(std::move(parts));
        return root;
    });
}
