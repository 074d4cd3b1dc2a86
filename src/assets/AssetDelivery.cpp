/*
 * Keeps the one HTTP client that fetches assets, with its timeouts and size caps. Configure or
 * LoadFromSettings has to run first, because Get and DownloadBundle go through Http, which throws
 * without a client. Poll then drives the transfers from the engine's Tasks phase each frame.
 * Client, options and the registration of that handler share one static state, so configuring
 * again replaces the client for all callers.
 */
#include "assets/AssetDelivery.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/platform/AppSettings.h"
#include "engine/task/CompletionSource.h"

namespace Nimbel {

namespace {

struct Delivery {
    std::unique_ptr<engine::http::HttpClient> http;
    AssetDelivery::Options options;
    // Stays true through Shutdown, because the handler stays registered as well.
    bool pollRegistered = false;
};

Delivery& State() {
    static Delivery delivery;
    return delivery;
}

// A missing key gives the fallback and zero is accepted; a negative value throws, which also keeps
// it from turning into a huge size in the casts to unsigned types.
int32_t NonNegative(std::string_view key, int32_t fallback) {
    if (!engine::AppSettings::HasKey(key)) return fallback;
    const int32_t value = engine::AppSettings::GetInt(key);
    if (value < 0) throw engine::AppSettingsError("setting " + std::string(key) + " is negative");
    return value;
}

}  // namespace

void AssetDelivery::Configure(Options options) {
    Delivery& delivery = State();
    // Without this the new client would be built while the old one still exists. If building it
    // throws, there is no client and IsConfigured answers false.
    delivery.http.reset();
    delivery.http = std::make_unique<engine::http::HttpClient>(engine::http::HttpClientOptions{
        .allowPlainHttp = options.allowPlainHttp, .maxBodyBytes = options.maxBodyBytes});
    delivery.options = options;
    engine::bundle::BundleLimits limits = options.bundleLimits;
    // One setting rules both the download and the reading of bundle files; a maxFileBytes given
    // within bundleLimits is overwritten.
    limits.maxFileBytes = options.maxBundleBytes;
    engine::bundle::BundleLimits::Set(limits);
    // A second handler would poll twice a frame. The handler looks the client up on each call, so
    // it needs no renewal when the client changes.
    if (!delivery.pollRegistered) {
        engine::Engine::Instance().AddPhaseHandler(
            engine::FramePhase::Tasks, [] { Poll(); }, engine::HandlerScope::Persistent);
        delivery.pollRegistered = true;
    }
}

// All settings are read before Configure is called, so a bad value throws while the former
// configuration is still in force.
void AssetDelivery::LoadFromSettings() {
    Options options;
    options.allowPlainHttp = engine::AppSettings::HasKey("asset_allow_plain_http") &&
                             engine::AppSettings::GetBool("asset_allow_plain_http");
    options.connectTimeoutSeconds = NonNegative("asset_connect_timeout_seconds", 15);
    options.lowSpeedBytesPerSecond = NonNegative("asset_low_speed_bytes_per_second", 1024);
    options.lowSpeedSeconds = NonNegative("asset_low_speed_seconds", 30);
    options.maxBodyBytes = static_cast<std::size_t>(NonNegative("asset_max_body_bytes", 1 << 20));
    // The default is 268435456 bytes, which fits the int32_t that NonNegative works with.
    options.maxBundleBytes = static_cast<std::size_t>(NonNegative("asset_max_bundle_bytes", 256 << 20));
    engine::bundle::BundleLimits& limits = options.bundleLimits;
    // Takes each limit's own default as the fallback and casts back to its type. The default
    // passes through int32_t, so it has to fit there.
    auto limit = [](std::string_view key, auto fallback) {
        return static_cast<decltype(fallback)>(NonNegative(key, static_cast<int32_t>(fallback)));
    };
    limits.maxTemplateNodes = limit("asset_max_template_nodes", limits.maxTemplateNodes);
    limits.maxTemplateDepth = limit("asset_max_template_depth", limits.maxTemplateDepth);
    limits.maxTemplateComponents = limit("asset_max_template_components", limits.maxTemplateComponents);
    limits.maxBundleNodes = limit("asset_max_bundle_nodes", limits.maxBundleNodes);
    limits.maxBundleComponents = limit("asset_max_bundle_components", limits.maxBundleComponents);
    limits.maxPicturePixels = limit("asset_max_picture_pixels", limits.maxPicturePixels);
    Configure(options);
}

bool AssetDelivery::IsConfigured() {
    return State().http != nullptr;
}

engine::http::HttpClient& AssetDelivery::Http() {
    Delivery& delivery = State();
    if (!delivery.http)
        throw std::logic_error("the delivery network is used before AssetDelivery::Configure");
    return *delivery.http;
}

const AssetDelivery::Options& AssetDelivery::CurrentOptions() {
    return State().options;
}

// Turns the client's callback into an awaitable result. Whatever response the transfer ends with
// is handed on, so judging the status is left to the caller.
engine::Task<engine::http::HttpResponse> AssetDelivery::Get(std::string url,
                                                            engine::CancellationToken token) {
    const Options& options = CurrentOptions();
    engine::http::HttpRequest request;
    request.url = std::move(url);
    request.connectTimeoutSeconds = options.connectTimeoutSeconds;
    request.lowSpeedBytesPerSecond = options.lowSpeedBytesPerSecond;
    request.lowSpeedSeconds = options.lowSpeedSeconds;
    engine::CompletionSource<engine::http::HttpResponse> done;
    Http().Send(std::move(request), std::move(token),
                [done](const engine::http::HttpTransfer& transfer) mutable {
                    done.TrySetResult(transfer.Response());
                });
    co_return co_await done;
}

// Bundles carry their own cap, maxBundleBytes, in place of the smaller maxBodyBytes default that
// the client was built with.
std::shared_ptr<engine::bundle::BundleDownload> AssetDelivery::DownloadBundle(
    std::string url, engine::bundle::CachedBundle key, uint32_t crc, engine::CancellationToken token) {
    const Options& options = CurrentOptions();
    return engine::bundle::BundleDownload::Start(Http(), std::move(url), std::move(key), crc,
                                                 {.connectTimeoutSeconds = options.connectTimeoutSeconds,
                                                  .lowSpeedBytesPerSecond = options.lowSpeedBytesPerSecond,
                                                  .lowSpeedSeconds = options.lowSpeedSeconds,
                                                  .maxBytes = options.maxBundleBytes},
                                                 std::move(token));
}

void AssetDelivery::Poll() {
    Delivery& delivery = State();
    // The handler outlives Shutdown, so a frame without a client is normal.
    if (delivery.http) delivery.http->Poll();
}

// Puts the bundle limits back and drops the client. The options stay readable, and a later
// Configure starts delivery again.
void AssetDelivery::Shutdown() {
    State().http.reset();
    engine::bundle::BundleLimits::Reset();
}

}  // namespace Nimbel
