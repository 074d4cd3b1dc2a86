#include "engine/rx/CompositeDisposable.h"

#include <utility>

namespace engine {

void CompositeDisposable::Add(Subscription subscription) {
    if (_disposed) {
        subscription.Dispose();
        return;
    }
    _members.push_back(std::move(subscription));
}

void CompositeDisposable::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // A member's dispose action may add to or dispose this group again.
    auto members = std::move(_members);
    _members.clear();
    for (auto& member : members) member.Dispose();
}

}  // namespace engine
