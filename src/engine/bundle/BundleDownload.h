#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/bundle/BundleResult.h"
#include "engine/bundle/Hash128.h"
#include "engine/core/CancellationToken.h"
#include "engine/http/HttpClient.h"

namespace engine::bundle {

// How a bundle download talks to the delivery network.
struct DownloadOptions {
    // Zero or less leaves the transport's own.
    double connectTimeoutSeconds = 0;
    // A transfer slower than this many bytes a second for lowSpeedSeconds is given up as a connection
    // error; either 0 turns the check off.
    int64_t lowSpeedBytesPerSecond = 0;
    int32_t lowSpeedSeconds = 0;
    // The largest bundle file taken; none keeps the client's cap.
    std::optional<std::size_t> maxBytes;
};

// One bundle fetched from the delivery network into the device's cache (BundleCache): the file is
// requested through the given HTTP client, checked against the manifest's checksum and stored under its
// name and version. It is only stored, never loaded. The HTTP client is polled by the frame loop;
// `IsDone` moves the download on and is polled once a frame by whoever waits for it. Main thread only.
class BundleDownload {
public:
    // Starts at once. An unsafe name fails as InvalidName without a request. Cancelling the token stops
    // the request; a cancelled download ends as Cancelled.
    static std::shared_ptr<BundleDownload> Start(http::HttpClient& client, std::string url, CachedBundle key,
                                                 uint32_t crc, DownloadOptions options = {},
                                                 CancellationToken token = {});

    bool IsDone();
    // 0 to 1: the part of the file received (as far as its length is known), 1 once stored.
    float Progress() const;
    BundleResult Result() const { return _result; }
    // Why it failed, for logs; empty on success.
    const std::string& Error() const { return _error; }
    // The bytes the file had (0 until it has arrived).
    uint64_t DownloadedBytes() const { return _downloadedBytes; }
    const CachedBundle& Key() const { return _key; }

private:
    BundleDownload() = default;
    void TakeReply(std::shared_ptr<const http::HttpTransfer> transfer);

    CachedBundle _key;
    uint32_t _crc = 0;
    std::shared_ptr<const http::HttpTransfer> _transfer;
    std::future<std::pair<BundleResult, std::string>> _storing;
    CancellationToken _token;
    BundleResult _result = BundleResult::Pending;
    std::string _error;
    uint64_t _downloadedBytes = 0;
};

}  // namespace engine::bundle
