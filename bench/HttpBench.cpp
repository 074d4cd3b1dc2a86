// One small GET or POST round trip through the engine's HTTP layer to a loopback server, on a kept-alive
// connection: the transport's own cost per request (set-up, polling, header and body capture).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/http/HttpClient.h"

namespace {

void BM_HttpRoundTrip(benchmark::State& state, engine::http::HttpMethod method) {
    httplib::Server server;
    // Turns off Nagle's algorithm on the server's sockets, so a small reply leaves at once and no
    // delayed-send wait ends up in the measured round trip.
    server.set_tcp_nodelay(true);
    // httplib closes a kept-alive connection after a set number of requests; the high cap keeps
    // reconnects out of the timed loop.
    server.set_keep_alive_max_count(1000000);
    auto pong = [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Set-Cookie", "session=abc; Path=/");
        res.set_content("{\"ok\":true}", "application/json");
    };
    server.Get("/ping", pong);
    server.Post("/ping", pong);
    // Binding comes before the thread starts, so the chosen port is known when the request's URL
    // is built.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread listener([&] { server.listen_after_bind(); });
    {
        engine::http::HttpClient client(engine::http::HttpClientOptions{.allowPlainHttp = true});
        engine::http::HttpRequest request{
            .method = method,
            .url = "http://127.0.0.1:" + std::to_string(port) + "/ping",
            .headers = {{"X-Client-Stamp", "0"}, {"X-Client-Version", "1"}},
            .body = method == engine::http::HttpMethod::Post ? R"({"challenge_id":4012})" : "",
            .timeoutSeconds = 10,
        };
        for (auto _ : state) {
            // The next line polls without sleeping, so a sleep's granularity does not add to the
            // time of a round trip.
            auto transfer = client.Send(request);
            while (!transfer->IsDone()) client.Poll();
            if (transfer->Outcome() != engine::http::HttpOutcome::Success) {
                state.SkipWithError(transfer->Response().error.c_str());
                break;
            }
            benchmark::DoNotOptimize(transfer->Response().body.data());
        }
    }
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // stop() acts only on a running server, hence the wait above: if it came too early, the
    // listener could start afterwards and join() would not return.
    server.stop();
    listener.join();
}
BENCHMARK_CAPTURE(BM_HttpRoundTrip, Get, engine::http::HttpMethod::Get)->UseRealTime();
BENCHMARK_CAPTURE(BM_HttpRoundTrip, Post, engine::http::HttpMethod::Post)->UseRealTime();

}  // namespace
