/*
 * Holds one HTTP client and its signing key in a single static Transport that the methods share
 * through State(). LoadFromSettings turns settings into Options and hands them to Configure, which
 * builds the client and installs Poll as a frame system. A null client pointer is the unconfigured
 * state, which IsConfigured, Http and Poll test for.
 */
#include "net/NetworkTransport.h"

#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/platform/AppSettings.h"

namespace Tarka::Network {

namespace {

struct Transport {
    std::unique_ptr<engine::http::HttpClient> http;
    std::string requestHashKey;
};

Transport& State() {
    static Transport transport;
    return transport;
}

}  // namespace

void NetworkTransport::Configure(Options options) {
    Transport& transport = State();
    // The old client is destroyed before the new one is built, so the two never coexist. If
    // construction throws, the pointer stays null and IsConfigured returns false.
    transport.http.reset();
    transport.http = std::make_unique<engine::http::HttpClient>(engine::http::HttpClientOptions{
        .allowPlainHttp = options.allowPlainHttp, .maxBodyBytes = options.maxBodyBytes});
    transport.requestHashKey = std::move(options.requestHashKey);
    // The lambda captures no client and Poll looks it up on each run, so replacing the client
    // leaves no dangling pointer here.
    engine::Engine::Instance().InstallSystem(engine::FrameSystem::HttpRequests, [] { Poll(); });
}

void NetworkTransport::LoadFromSettings() {
    Options options;
    options.requestHashKey = engine::AppSettings::GetString("request_hash_key");
    options.allowPlainHttp = engine::AppSettings::HasKey("api_allow_plain_http") &&
                             engine::AppSettings::GetBool("api_allow_plain_http");
    if (engine::AppSettings::HasKey("http_max_body_bytes")) {
        const int32_t cap = engine::AppSettings::GetInt("http_max_body_bytes");
        // Checked before the cast, since -1 would wrap to the largest size_t. Throwing here also
        // leaves the current client untouched.
        if (cap < 0) throw engine::AppSettingsError("setting http_max_body_bytes is negative");
        options.maxBodyBytes = static_cast<std::size_t>(cap);
    }
    Configure(std::move(options));
}

bool NetworkTransport::IsConfigured() {
    return State().http != nullptr;
}

engine::http::HttpClient& NetworkTransport::Http() {
    Transport& transport = State();
    if (!transport.http)
        throw std::logic_error("the server client is used before NetworkTransport::Configure");
    return *transport.http;
}

const std::string& NetworkTransport::RequestHashKey() {
    return State().requestHashKey;
}

void NetworkTransport::Poll() {
    Transport& transport = State();
    // The installed system can still run after Shutdown, when the pointer is null.
    if (transport.http) transport.http->Poll();
}

void NetworkTransport::Shutdown() {
    Transport& transport = State();
    transport.http.reset();
    transport.requestHashKey.clear();
}

}  // namespace Tarka::Network
