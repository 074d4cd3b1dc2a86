#pragma once

#include <string>

namespace Nimbel {

// The services of the phone that the game calls directly.
class Platform {
public:
    // Puts the text in the system copy buffer.
    static void CopyToClipboard(const std::string& contents);
    // Opens the store's review page of the app through the app's own store plugin. The plugin is
    // released whether the call succeeds or throws; its exception (engine::StoreReviewError) then
    // reaches the caller.
    static void OpenReview();

    Platform() = delete;
};

}  // namespace Nimbel
