#pragma once

#include <cstdint>

#include "engine/http/HttpResponse.h"

namespace engine::http {

class HttpClient;

// The caller's view of one sent request. Its response is filled in all at once when the request
// completes, on the main thread inside `HttpClient::Poll()`; until then it reads as pending.
class HttpTransfer {
public:
    bool IsDone() const { return _response.outcome != HttpOutcome::Pending; }
    HttpOutcome Outcome() const { return _response.outcome; }
    const HttpResponse& Response() const { return _response; }
    // Whether the request was marked as carrying secrets in its bodies.
    bool IsSensitive() const { return _sensitive; }
    // How far the reply body has come off the wire, updated in each `HttpClient::Poll()` while the request
    // runs: the bytes received so far, and the length the reply states (0 while none is known).
    int64_t BytesReceived() const { return _bytesReceived; }
    int64_t BytesExpected() const { return _bytesExpected; }

private:
    friend class HttpClient;
    explicit HttpTransfer(bool sensitive) : _sensitive(sensitive) {}

    HttpResponse _response;
    bool _sensitive;
    int64_t _bytesReceived = 0;
    int64_t _bytesExpected = 0;
};

}  // namespace engine::http
