#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"
#include "engine/http/HttpTransfer.h"

namespace engine::http {

struct HttpClientOptions {
    // Plain "http://" is refused unless this is set: only loopback tests and the stand-in server need it.
    bool allowPlainHttp = false;
    // The most bytes a reply body may have, both as received and as decoded for the caller (a small
    // compressed reply can inflate to any size); a reply over it fails as a ConnectionError that says so
    // (HttpResponse::bodyOverCap), and its buffer never grows past it. 0: no limit.
    // The default is the game's setting: the master tables, the largest reply, come to about 6 MB.
    std::size_t maxBodyBytes = 32 * 1024 * 1024;
};

// Sends many requests at once over one libcurl multi handle and never blocks: the frame loop calls
// `Poll()` once a frame on the main thread, and every completion is delivered inside `Poll()`.
//
// TLS peers and host names are verified against the system's CA bundle; redirects are not followed.
// Cookies that servers set are kept in memory only (never on disk) and sent back by the transport itself
// to the hosts that set them, as a platform HTTP client does.
//
// A request goes on the wire at most once, whatever its method. Connections are kept alive and reused;
// when a reused connection dies after the request was written and before any reply, the request fails as
// a ConnectionError rather than being sent again on a new connection (the server may have acted on it).
// A reply whose length is unreadable (stated twice with different values, or beyond 64 bits) or whose
// body goes over the client's cap fails as a ConnectionError too.
//
// Main thread only. A client must not be destroyed from inside one of its own completion callbacks.
class HttpClient {
public:
    using Completion = std::function<void(const HttpTransfer&)>;

    explicit HttpClient(HttpClientOptions options = {});
    // Drops every transfer still outstanding: each reads as Cancelled, and no completion callback runs.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request. It completes exactly once, in a later `Poll()`: the transfer then reads as done
    // and `onComplete` runs. A refused URL or an already cancelled token completes in the next `Poll()`.
    // Cancelling the token stops the transfer at once (its connection is dropped) and completes it as
    // Cancelled in the next `Poll()`, unless it had already completed.
    // Throws std::invalid_argument for a header field that would corrupt the request (an empty name, a
    // name with separators, a line break in a value) and for a body on a GET or HEAD.
    std::shared_ptr<const HttpTransfer> Send(HttpRequest request, CancellationToken token = {},
                                             Completion onComplete = {});

    // Moves every transfer on as far as it can without waiting, then delivers the completed ones in the
    // order they completed. Requests sent from a completion callback start in the next `Poll()`. An
    // exception from a callback leaves `Poll()` at once; the completions after it come with the next call.
    void Poll();

    // Forgets every cookie of the jar.
    void ClearCookies();

private:
    struct Active;

    void Start(Active& active, HttpRequest& request);
    void Complete(Active& active, HttpOutcome outcome, std::string error);
    void FinishFromCurl(Active& active, int curlCode);
    void CancelActive(Active* active);
    std::unique_ptr<Active> Detach(Active* active);

    HttpClientOptions _options;
    void* _multi = nullptr;
    void* _share = nullptr;
    // Transfers on the wire, and completed ones waiting for the next delivery.
    std::vector<std::unique_ptr<Active>> _running;
    std::vector<std::unique_ptr<Active>> _completed;
};

}  // namespace engine::http
