#pragma once

namespace engine::bundle {

// How a bundle download or load ended.
enum class BundleResult {
    Pending,
    Success,
    ConnectionError,      // no usable reply: refused, dropped, timed out
    HttpError,            // a reply whose status is not 2xx
    CrcMismatch,          // the bytes do not have the checksum the manifest gives
    DataProcessingError,  // the bytes are not a readable bundle of the expected name
    WriteError,           // the device cache could not be written
    NotCached,            // no cached copy of that version
    InvalidName,          // a name or version that cannot name a cache entry
    Cancelled,
};

constexpr const char* ToString(BundleResult result) {
    switch (result) {
        case BundleResult::Pending:
            return "Pending";
        case BundleResult::Success:
            return "Success";
        case BundleResult::ConnectionError:
            return "ConnectionError";
        case BundleResult::HttpError:
            return "HttpError";
        case BundleResult::CrcMismatch:
            return "CrcMismatch";
        case BundleResult::DataProcessingError:
            return "DataProcessingError";
        case BundleResult::WriteError:
            return "WriteError";
        case BundleResult::NotCached:
            return "NotCached";
        case BundleResult::InvalidName:
            return "InvalidName";
        case BundleResult::Cancelled:
            return "Cancelled";
    }
    return "?";
}

}  // namespace engine::bundle
