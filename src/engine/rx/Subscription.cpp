#include "engine/rx/Subscription.h"

#include <utility>
#include <vector>

#include "engine/rx/CompositeDisposable.h"

namespace engine {

struct Subscription::State {
    std::function<void()> onDispose;
    bool disposed = false;
    std::vector<CancellationRegistration> tokenLinks;
};

Subscription::Subscription(std::function<void()> onDispose) : _state(std::make_shared<State>()) {
    _state->onDispose = std::move(onDispose);
}

void Subscription::Dispose() {
    if (!_state || _state->disposed) return;
    // The token callbacks own copies of this state; unlinking them may drop every other owner.
    auto keep = _state;
    keep->disposed = true;
    auto links = std::move(keep->tokenLinks);
    keep->tokenLinks.clear();
    links.clear();
    auto action = std::move(keep->onDispose);
    keep->onDispose = nullptr;
    if (action) action();
}

bool Subscription::IsDisposed() const {
    return !_state || _state->disposed;
}

Subscription& Subscription::AddTo(const CancellationToken& token) {
    if (IsDisposed()) return *this;
    Subscription copy = *this;
    auto link = token.Register([copy]() mutable { copy.Dispose(); });
    // A cancelled token has already run the callback; there is nothing left to keep.
    if (!_state->disposed) _state->tokenLinks.push_back(std::move(link));
    return *this;
}

Subscription& Subscription::AddTo(CompositeDisposable& group) {
    group.Add(*this);
    return *this;
}

}  // namespace engine
