#pragma once

#include <cstdint>
#include <string>

#include "engine/http/HttpHeaders.h"

namespace engine::http {

enum class HttpOutcome {
    Pending,
    Success,          // a reply with a 2xx status
    NotModified,      // 304: the copy the caller named in its conditional request is still current
    ConnectionError,  // no usable reply: refused, DNS, TLS, time-out, dropped, or a URL the client refuses
    HttpError,        // any other status (other 3xx included: redirects are not followed)
    DataProcessingError,  // a reply arrived but its data could not be taken in (decoding, buffering)
    Cancelled,
};

// The outcome's name, for logs.
constexpr const char* ToString(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::Pending:
            return "Pending";
        case HttpOutcome::Success:
            return "Success";
        case HttpOutcome::NotModified:
            return "NotModified";
        case HttpOutcome::ConnectionError:
            return "ConnectionError";
        case HttpOutcome::HttpError:
            return "HttpError";
        case HttpOutcome::DataProcessingError:
            return "DataProcessingError";
        case HttpOutcome::Cancelled:
            return "Cancelled";
    }
    return "?";
}

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Pending;
    // The reply's status; 0 when none arrived.
    int32_t status = 0;
    // The final reply's header fields as received (interim 1xx replies dropped).
    HttpHeaders headers;
    std::string body;
    // Why the request failed, for logs; empty on success. Never holds a body or a cookie.
    std::string error;
    // A ConnectionError because the body, as stated or as it came, was over the request's cap: the same
    // request would fail the same way again.
    bool bodyOverCap = false;
};

}  // namespace engine::http
