#pragma once

#include <cstddef>
#include <string>

#include "engine/http/HttpClient.h"

namespace Tarka::Network {

// The one HTTP client that every server call of the process goes through, with the secret that signs
// the calls. Polled by the frame loop in the Tasks phase, so completions arrive on the main thread.
// The session cookie lives in this client's in-memory jar.
class NetworkTransport {
public:
    struct Options {
        // The key of the request hash; a secret: never logged, never shown.
        std::string requestHashKey;
        // Plain "http://" addresses; only the loopback stand-in server needs them.
        bool allowPlainHttp = false;
        // The largest reply body taken, as received and as decoded; a larger one is a network error.
        std::size_t maxBodyBytes = engine::http::HttpClientOptions{}.maxBodyBytes;
    };

    // Replaces the client (dropping the cookie jar and any call still in flight) and the key.
    static void Configure(Options options);
    // Configure from engine::AppSettings: "request_hash_key", "api_allow_plain_http" and
    // "http_max_body_bytes" (the client's own cap when absent). engine::AppSettingsError when the key is
    // missing or the cap is negative.
    static void LoadFromSettings();
    static bool IsConfigured();

    // std::logic_error before Configure.
    static engine::http::HttpClient& Http();
    static const std::string& RequestHashKey();

    // Delivers finished calls; the frame loop calls it once a frame, a caller outside frames may too.
    static void Poll();

    // Drops the client: calls in flight never complete. For the end of the program and of tests.
    static void Shutdown();
};

}  // namespace Tarka::Network
