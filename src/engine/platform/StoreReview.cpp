/*
 * Counts review requests and throws from Open when a failure has been set.
 */
#include "engine/platform/StoreReview.h"

#include <utility>

namespace engine {
namespace {

struct StoreReviewState {
    int requests = 0;
    std::optional<std::string> failure;
};

StoreReviewState& State() {
    static StoreReviewState state;
    return state;
}

}  // namespace

void StoreReview::Open() {
    auto& s = State();
    ++s.requests;
    if (s.failure) {
        auto message = std::move(*s.failure);
        // Moving the text out leaves the optional engaged, so it must be cleared before the throw;
        // otherwise the following requests would fail too.
        s.failure.reset();
        throw StoreReviewError(message);
    }
}

int StoreReview::RequestCount() {
    return State().requests;
}
void StoreReview::FailNext(std::string message) {
    State().failure = std::move(message);
}
void StoreReview::Reset() {
    State() = StoreReviewState{};
}

}  // namespace engine
