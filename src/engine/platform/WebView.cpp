/*
 * Simulates a browser view with a page history and an index into it. Load and FollowLink both go
 * through Navigate, which posts a task; when it runs, the started handler decides, then the
 * history and current page change, and the finished handler is called last. GoBack and GoForward
 * move the index directly, without handlers or the dispatcher. A separate registry tracks the live
 * views and the number created.
 */
#include "engine/platform/WebView.h"

#include <algorithm>
#include <utility>

#include "engine/platform/MainThreadDispatcher.h"

namespace engine {

// Held apart from the view by a shared pointer, so a queued navigation can tell whether its view
// still exists.
struct WebView::State {
    WebView* owner = nullptr;
    PageStarted onStarted;
    PageFinished onFinished;
    ShouldClose onShouldClose;
    std::vector<std::string> history;
    std::size_t index = 0;  // into history; meaningful only when it is not empty
    std::string current;
    std::vector<std::string> loads;
    int32_t cacheClears = 0;
    int32_t nextStatus = 200;
    bool visible = false;
    bool closedItself = false;
};

namespace {

struct Registry {
    std::vector<WebView*> live;
    int32_t created = 0;
};

Registry& Views() {
    static Registry registry;
    return registry;
}

}  // namespace

WebView::WebView() : _state(std::make_shared<State>()) {
    _state->owner = this;
    Views().live.push_back(this);
    ++Views().created;
}

WebView::~WebView() {
    // A running navigation may hold the state beyond the view's life; the null owner tells it to
    // stop.
    _state->owner = nullptr;
    auto& live = Views().live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void WebView::SetOnPageStarted(PageStarted handler) {
    _state->onStarted = std::move(handler);
}
void WebView::SetOnPageFinished(PageFinished handler) {
    _state->onFinished = std::move(handler);
}
void WebView::SetOnShouldClose(ShouldClose handler) {
    _state->onShouldClose = std::move(handler);
}

void WebView::CleanCache() {
    ++_state->cacheClears;
}

void WebView::Load(std::string url) {
    _state->loads.push_back(url);
    Navigate(std::move(url));
}

void WebView::FollowLink(std::string url) {
    Navigate(std::move(url));
}

void WebView::Navigate(std::string url) {
    // Weak, so a waiting task does not keep the state of a destroyed view alive.
    std::weak_ptr<State> weak = _state;
    MainThreadDispatcher::Post([weak, url = std::move(url)] {
        std::shared_ptr<State> state = weak.lock();
        if (!state || state->owner == nullptr || state->closedItself) return;
        // Calls a copy, since the handler may replace the stored one or destroy the view while it
        // runs.
        PageStarted started = state->onStarted;
        if (started && !started(url)) return;
        // The handler may have let go of the view.
        if (state->owner == nullptr) return;
        // A new page drops the forward entries: with a, b, c and index 0, the history is cut to a,
        // then d is added, giving a, d and index 1.
        if (!state->history.empty()) state->history.resize(state->index + 1);
        state->history.push_back(url);
        state->index = state->history.size() - 1;
        state->current = url;
        // The status is not consumed and applies to later pages too.
        if (PageFinished finished = state->onFinished) finished(*state->owner, state->nextStatus, url);
    });
}

void WebView::Show(bool) {
    _state->visible = true;
}

void WebView::Hide(bool) {
    _state->visible = false;
}

bool WebView::CanGoBack() const {
    return !_state->history.empty() && _state->index > 0;
}

bool WebView::CanGoForward() const {
    return !_state->history.empty() && _state->index + 1 < _state->history.size();
}

void WebView::GoBack() {
    // The index is unsigned, so stepping back from 0 would wrap around.
    if (!CanGoBack()) return;
    --_state->index;
    _state->current = _state->history[_state->index];
}

void WebView::GoForward() {
    if (!CanGoForward()) return;
    ++_state->index;
    _state->current = _state->history[_state->index];
}

bool WebView::IsVisible() const {
    return _state->visible;
}

const std::string& WebView::CurrentUrl() const {
    return _state->current;
}

const std::vector<std::string>& WebView::LoadRequests() const {
    return _state->loads;
}

int32_t WebView::CacheClearCount() const {
    return _state->cacheClears;
}

bool WebView::ClosedItself() const {
    return _state->closedItself;
}

void WebView::RequestClose() {
    ShouldClose handler = _state->onShouldClose;
    // Without a handler the request is granted.
    const bool mayClose = handler ? handler(*this) : true;
    if (mayClose) {
        _state->closedItself = true;
        _state->visible = false;
    }
}

void WebView::SetNextStatus(int32_t statusCode) {
    _state->nextStatus = statusCode;
}

std::vector<WebView*> WebView::Live() {
    // Returns a copy of the list, so creating or destroying views does not disturb a caller's
    // loop; the pointers do not own the views.
    return Views().live;
}

int32_t WebView::CreatedCount() {
    return Views().created;
}

void WebView::Reset() {
    // Live views belong to their windows; only the count starts again.
    Views().created = 0;
}

}  // namespace engine
