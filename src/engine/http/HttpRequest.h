#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/http/HttpHeaders.h"

namespace engine::http {

enum class HttpMethod { Get, Post, Head };

// One request as the caller wants it on the wire.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // Sent exactly in this order, after "Host" (and the jar's "Cookie"); the transport adds no field of its
    // own beyond what HTTP needs ("Host", and "Content-Length" for a POST). A field with an empty value is
    // sent empty. Asking for "Accept-Encoding" also has the reply decoded by that coding.
    HttpHeaders headers;
    // Uploaded by a POST (any bytes, possibly empty). GET and HEAD send no body, so it must be empty for
    // them.
    std::string body;
    // Limit for the whole request, from connecting to the last byte; 0 or less means no limit.
    double timeoutSeconds = 0;
    // Limit for making the connection (name lookup, connect, TLS); 0 or less leaves libcurl's own.
    double connectTimeoutSeconds = 0;
    // A transfer that moves fewer than `lowSpeedBytesPerSecond` bytes a second for `lowSpeedSeconds`
    // seconds in a row is given up as a time-out; either 0 or less turns the check off. For long downloads,
    // where no limit on the whole request fits.
    int64_t lowSpeedBytesPerSecond = 0;
    int32_t lowSpeedSeconds = 0;
    // The reply body's cap for this request in place of the client's (0: no limit); none keeps the client's.
    std::optional<std::size_t> maxBodyBytes;
    // The bodies of this request and its reply hold secrets (credentials, backups). The transport logs no
    // body and no cookie of any request; this flag tells every layer above to keep these bodies out of logs
    // too.
    bool sensitive = false;
};

}  // namespace engine::http
