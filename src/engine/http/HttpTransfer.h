#pragma once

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

private:
    friend class HttpClient;
    explicit HttpTransfer(bool sensitive) : _sensitive(sensitive) {}

    HttpResponse _response;
    bool _sensitive;
};

}  // namespace engine::http
