#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

class StoreReviewError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens the store's review page for the app. Headless, it counts the requests; a test can make the
// next request fail as the store's plugin would, by throwing.
class StoreReview {
public:
    // Throws StoreReviewError when a failure was set; the request is counted either way.
    static void Open();
    static int RequestCount();
    static void FailNext(std::string message);
    static void Reset();
};

}  // namespace engine
