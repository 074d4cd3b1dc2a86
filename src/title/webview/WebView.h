#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/stack/IUIGroup.h"
#include "app/stack/TouchBlocker.h"
#include "app/stack/UIStack.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/WebView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The window that shows a page of a trusted site inside the app, over the global stack. A page that
// would start anywhere else closes the window and leaves for the system opener (web and store addresses
// only); the window is destroyed when popped, so every opening starts with a cleared cache.
class WebView final : public engine::Component, public Nimbel::UI::IUIGroup {
public:
    struct Parts {
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Button> closeButton;
        engine::Ref<Nimbel::UI::TouchBlocker> blocker;
    };

    WebView() = default;
    explicit WebView(Parts parts) : _parts(std::move(parts)) {}

    void Open(const std::string& titleKey, const std::string& url);
    void OnClose();
    void OnBackKey() override { OnClose(); }
    void OnGoBack();
    void OnGoForward();
    void OnPageFinished(engine::WebView& view, int32_t statusCode, const std::string& url);

    Nimbel::UI::UIStack* BelongingStack() const override { return _belongingStack.Get(); }
    void SetBelongingStack(Nimbel::UI::UIStack* stack) override { _belongingStack = stack; }

    // The embedded browser; it lives as long as the window.
    engine::WebView& Page() const { return *_webview; }
    const Parts& GetParts() const { return _parts; }

protected:
    void Awake() override;

private:
    bool OnPageStarted(const std::string& url);

    Parts _parts;
    std::unique_ptr<engine::WebView> _webview;
    engine::Ref<Nimbel::UI::UIStack> _belongingStack;
    // The window pops once: later closes (a tap on the blocker, a late page) find it closing.
    bool _closed = false;
};
