/*
 * Keeps one HTTP client for the whole program in a function-local static and turns its callback
 * replies into tasks that can be awaited. Configure must come first: it builds the client and
 * hooks its polling into the frame loop, and a reply needs that polling to reach the waiting
 * caller.
 */
#include "title/notice/NoticeClient.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/Log.h"
#include "engine/task/CompletionSource.h"

namespace {

struct Notice {
    std::unique_ptr<engine::http::HttpClient> http;
    NoticeClient::Options options;
    // The frame-loop step that polls the client; an engine reset drops it with everything else.
    std::optional<engine::Engine::PhaseHandlerId> poll;
};

Notice& State() {
    static Notice notice;
    return notice;
}

}  // namespace

void NoticeClient::Configure(Options options) {
    Notice& notice = State();
    notice.http.reset();
    // Plain HTTP and the body limit are fixed in the client here, while the timeout is kept in the
    // options and put on each request by Send.
    notice.http = std::make_unique<engine::http::HttpClient>(engine::http::HttpClientOptions{
        .allowPlainHttp = options.allowPlainHttp, .maxBodyBytes = options.maxBodyBytes});
    notice.options = options;
    engine::Engine& engine = engine::Engine::Instance();
    // Without this a second Configure would leave two handlers polling in each frame.
    if (notice.poll) engine.RemovePhaseHandler(*notice.poll);
    notice.poll = engine.AddPhaseHandler(engine::FramePhase::Tasks, [] { Poll(); });
}

void NoticeClient::LoadFromSettings() {
    Options options;
    options.allowPlainHttp = engine::AppSettings::HasKey("notice_allow_plain_http") &&
                             engine::AppSettings::GetBool("notice_allow_plain_http");
    Configure(options);
}

bool NoticeClient::IsConfigured() {
    return State().http != nullptr;
}

engine::Task<engine::http::HttpResponse> NoticeClient::Send(engine::http::HttpRequest request,
                                                            engine::CancellationToken token) {
    Notice& notice = State();
    if (!notice.http) throw std::logic_error("the notice server is used before NoticeClient::Configure");
    // Replaces any timeout the caller has set on the request.
    request.timeoutSeconds = notice.options.timeoutSeconds;
    engine::CompletionSource<engine::http::HttpResponse> done;
    // The notice server's pages are public: the address can be logged whole.
    std::string address = request.url;
    // The callback's copy of done completes the task whatever the status, so callers must look at
    // it themselves. If the client is dropped first, the wait below never ends.
    notice.http->Send(
        std::move(request), std::move(token),
        [done, address = std::move(address)](const engine::http::HttpTransfer& transfer) mutable {
            engine::Log::Info("notice server " + engine::Log::Escape(address) + ": status " +
                              std::to_string(transfer.Response().status));
            done.TrySetResult(transfer.Response());
        });
    co_return co_await done;
}

void NoticeClient::Poll() {
    Notice& notice = State();
    if (notice.http) notice.http->Poll();
}

void NoticeClient::Shutdown() {
    Notice& notice = State();
    if (notice.poll) engine::Engine::Instance().RemovePhaseHandler(*notice.poll);
    // Clearing the id keeps a later Configure or a second Shutdown from removing the same handler
    // twice.
    notice.poll.reset();
    notice.http.reset();
}
