#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The platform's embedded browser, shown over a window's page area. Headless, it keeps the pages it
// loaded, their history and its visibility. A navigation (a Load, or a link the page follows) reaches
// the page-started handler on the main thread in a later task phase, through the main-thread dispatcher,
// as a real view's events do; when the handler lets it load the page becomes current and the
// page-finished handler follows with the page's status. Tests steer it through the live views.
class WebView {
public:
    // Answers whether the page may load; a refused page never becomes current.
    using PageStarted = std::function<bool(const std::string& url)>;
    using PageFinished = std::function<void(WebView& view, int32_t statusCode, const std::string& url)>;
    // The page asks to close its window; answers whether the view itself may close.
    using ShouldClose = std::function<bool(WebView& view)>;

    WebView();
    ~WebView();
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    void SetOnPageStarted(PageStarted handler);
    void SetOnPageFinished(PageFinished handler);
    void SetOnShouldClose(ShouldClose handler);

    void CleanCache();
    void Load(std::string url);
    // Without a transition when `fade` is false.
    void Show(bool fade = false);
    void Hide(bool fade = false);
    bool CanGoBack() const;
    bool CanGoForward() const;
    void GoBack();
    void GoForward();

    bool IsVisible() const;
    // The page shown now; empty before the first page loaded.
    const std::string& CurrentUrl() const;
    // Every address handed to Load, in order.
    const std::vector<std::string>& LoadRequests() const;
    int32_t CacheClearCount() const;
    // Whether the view has been closed by its own close request (when its handler allowed it).
    bool ClosedItself() const;

    // Steering, for tests. The page follows a link: a navigation to `url`, delivered as a Load's is.
    void FollowLink(std::string url);
    // The page asks to close its window (the page's own script).
    void RequestClose();
    // The status the next pages finish with; 200 until set.
    void SetNextStatus(int32_t statusCode);

    // The views alive now, oldest first.
    static std::vector<WebView*> Live();
    // How many views have been made since the last Reset.
    static int32_t CreatedCount();
    static void Reset();

private:
    struct State;
    void Navigate(std::string url);

    std::shared_ptr<State> _state;
};

}  // namespace engine
