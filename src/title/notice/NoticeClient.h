#pragma once

#include <cstddef>
#include <string>

#include "engine/core/CancellationToken.h"
#include "engine/http/HttpClient.h"
#include "engine/task/Task.h"

// The HTTP client of the notice server, which serves the maintenance file and the notice pages. The
// requests are plain web requests: a client and cookie jar of its own, so that nothing of the game
// server's calls (the request hash, the stamps, the session cookie) goes with them, and no dialog of the
// server client is shown for them. Polled by the frame loop in the Tasks phase. Main thread only.
class NoticeClient {
public:
    struct Options {
        // Plain "http://" addresses; only the loopback stand-in server needs them.
        bool allowPlainHttp = false;
        // A notice server that does not answer within this is taken as no connection, so that the
        // connecting indicator does not stay for good.
        double timeoutSeconds = 10;
        // The largest reply body taken: the maintenance file is one number.
        std::size_t maxBodyBytes = 64 * 1024;
    };

    // Replaces the client (dropping any request in flight).
    static void Configure(Options options);
    // Configure from engine::AppSettings: "notice_allow_plain_http" (false when absent).
    static void LoadFromSettings();
    static bool IsConfigured();

    // The reply whatever its outcome. The request goes out with no header fields but its own.
    // std::logic_error before Configure.
    static engine::Task<engine::http::HttpResponse> Send(engine::http::HttpRequest request,
                                                         engine::CancellationToken token = {});

    static void Poll();
    // Drops the client: requests in flight never complete. For the end of the program and of tests.
    static void Shutdown();
};
