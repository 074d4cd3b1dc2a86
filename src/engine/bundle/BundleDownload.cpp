#include "engine/bundle/BundleDownload.h"

#include <algorithm>
#include <chrono>
#include <span>

#include "engine/bundle/BundleCache.h"

namespace engine::bundle {

std::shared_ptr<BundleDownload> BundleDownload::Start(http::HttpClient& client, std::string url,
                                                      CachedBundle key, uint32_t crc, DownloadOptions options,
                                                      CancellationToken token) {
    std::shared_ptr<BundleDownload> download(new BundleDownload());
    download->_key = std::move(key);
    download->_crc = crc;
    download->_token = token;
    if (!BundleCache::PathOf(download->_key)) {
        download->_result = BundleResult::InvalidName;
        download->_error = "bundle name " + download->_key.name + " cannot name a cache entry";
        return download;
    }
    http::HttpRequest request;
    request.url = std::move(url);
    request.connectTimeoutSeconds = options.connectTimeoutSeconds;
    request.lowSpeedBytesPerSecond = options.lowSpeedBytesPerSecond;
    request.lowSpeedSeconds = options.lowSpeedSeconds;
    request.maxBodyBytes = options.maxBytes;
    // The reply is taken when the download is next polled, not in the client's callback, so that the
    // download never runs inside another caller's poll.
    download->_transfer = client.Send(std::move(request), std::move(token));
    return download;
}

void BundleDownload::TakeReply(std::shared_ptr<const http::HttpTransfer> transfer) {
    const http::HttpResponse& response = transfer->Response();
    switch (response.outcome) {
        case http::HttpOutcome::Success:
            break;
        case http::HttpOutcome::HttpError:
            _result = BundleResult::HttpError;
            _error = response.error;
            return;
        case http::HttpOutcome::DataProcessingError:
            _result = BundleResult::DataProcessingError;
            _error = response.error;
            return;
        case http::HttpOutcome::Cancelled:
            _result = BundleResult::Cancelled;
            _error = response.error;
            return;
        default:
            // A file over the cap is refused the same way however often it is asked for again: no lost
            // connection to retry.
            _result =
                response.bodyOverCap ? BundleResult::DataProcessingError : BundleResult::ConnectionError;
            _error = response.error;
            return;
    }
    _downloadedBytes = response.body.size();
    // Checked and stored straight from the reply, which the work keeps alive: a bundle near the cap is
    // never held twice.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(response.body.data()),
                                         response.body.size());
    _storing = BundleCache::StoreAsync(_key, _crc, std::move(transfer), bytes);
}

bool BundleDownload::IsDone() {
    if (_result != BundleResult::Pending) return true;
    if (_transfer) {
        if (!_transfer->IsDone()) return false;
        auto transfer = std::move(_transfer);
        _transfer.reset();
        TakeReply(std::move(transfer));
        if (_result != BundleResult::Pending) return true;
    }
    if (_storing.valid() && _storing.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        auto [result, error] = _storing.get();
        // Stopped while the file was checked and written: what was stored stays, the caller hears Cancelled.
        _result = _token.IsCancellationRequested() ? BundleResult::Cancelled : result;
        _error = std::move(error);
    }
    return _result != BundleResult::Pending;
}

float BundleDownload::Progress() const {
    if (_result == BundleResult::Success) return 1;
    if (_result != BundleResult::Pending) return 0;
    // The whole file is in and is being checked and stored.
    if (!_transfer) return 1;
    if (_transfer->BytesExpected() <= 0) return 0;
    return std::clamp(
        static_cast<float>(_transfer->BytesReceived()) / static_cast<float>(_transfer->BytesExpected()), 0.0f,
        1.0f);
}

}  // namespace engine::bundle
