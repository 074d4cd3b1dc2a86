#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/TouchBlocker.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/platform/WebView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The window that shows a page of a trusted site inside the app, over the global stack. A page that
// would start anywhere else closes the window and leaves for the system opener (web and store addresses
// only); the window is destroyed when popped, so every opening starts with a cleared cache. It plays no
// show or hide animation: it leaves its stack at once.
class WebView final : public ScreenComponent, public StackedGroup {
public:
    struct Parts {
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Button> closeButton;
        engine::Ref<Nimbel::UI::TouchBlocker> blocker;
    };

    WebView() : StackedGroup(Leave::AtOnce) {}
    explicit WebView(Parts parts) : StackedGroup(Leave::AtOnce), _parts(std::move(parts)) {}

    void Open(const std::string& titleKey, const std::string& url);
    void OnClose();
    void OnBackKey() override { OnClose(); }
    void OnGoBack();
    void OnGoForward();
    void OnPageFinished(engine::WebView& view, int32_t statusCode, const std::string& url);

    // The embedded browser; it lives as long as the window.
    engine::WebView& Page() const { return *_webview; }
    const Parts& GetParts() const { return _parts; }

    // The template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    bool OnPageStarted(const std::string& url);

    Parts _parts;
    std::unique_ptr<engine::WebView> _webview;
    // The window pops once: later closes (a tap on the blocker, a late page) find it closing.
    bool _closed = false;
};
