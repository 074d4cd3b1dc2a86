#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/bundle/BundleDownload.h"
#include "engine/bundle/BundleLimits.h"
#include "engine/bundle/Hash128.h"
#include "engine/core/CancellationToken.h"
#include "engine/http/HttpClient.h"
#include "engine/task/Task.h"

namespace Nimbel {

// The HTTP client of the asset delivery network: a host of its own, with a cookie jar of its own, so the
// game server's session cookie never travels to it. Its requests give up when no connection is made in
// time or the transfer stalls below a lowest speed; either counts as a connection error. Polled by the
// frame loop in the Tasks phase. Main thread only.
class AssetDelivery {
public:
    struct Options {
        bool allowPlainHttp = false;
        double connectTimeoutSeconds = 15;
        int64_t lowSpeedBytesPerSecond = 1024;
        int32_t lowSpeedSeconds = 30;
        // The largest size table or manifest taken.
        std::size_t maxBodyBytes = 1 << 20;
        // The largest bundle file taken, from the network and from the device cache.
        std::size_t maxBundleBytes = 256u << 20;
        // What one bundle may hold; its file cap is maxBundleBytes.
        engine::bundle::BundleLimits bundleLimits;
    };

    // Replaces the client (dropping the jar and any request in flight) and puts the bundle limits in force.
    static void Configure(Options options);
    // Configure from engine::AppSettings: "asset_allow_plain_http", "asset_connect_timeout_seconds",
    // "asset_low_speed_bytes_per_second", "asset_low_speed_seconds", "asset_max_body_bytes",
    // "asset_max_bundle_bytes", and the bundle limits "asset_max_template_nodes",
    // "asset_max_template_depth", "asset_max_template_components", "asset_max_bundle_nodes",
    // "asset_max_bundle_components" and "asset_max_picture_pixels", each keeping its default when
    // absent. engine::AppSettingsError for a negative value.
    static void LoadFromSettings();
    static bool IsConfigured();
    // std::logic_error before Configure.
    static engine::http::HttpClient& Http();
    static const Options& CurrentOptions();

    // A GET of a file of the delivery network; the reply whatever its outcome (Cancelled when the token
    // was cancelled).
    static engine::Task<engine::http::HttpResponse> Get(std::string url,
                                                        engine::CancellationToken token = {});
    // A bundle file fetched into the device's bundle cache under that version, checked against the crc.
    static std::shared_ptr<engine::bundle::BundleDownload> DownloadBundle(
        std::string url, engine::bundle::CachedBundle key, uint32_t crc,
        engine::CancellationToken token = {});

    static void Poll();
    // Drops the client (requests in flight never complete) and puts the default bundle limits back. For
    // the end of the program and of tests.
    static void Shutdown();
};

}  // namespace Nimbel
