#pragma once

#include <functional>
#include <memory>

#include "engine/core/CancellationToken.h"

namespace engine {

class CompositeDisposable;

// A handle on something that can be ended: a subscription to a stream, or a group of them.
// Copies share one state, so disposing any copy ends it, once. Dropping a handle does not end it:
// end it with Dispose, with a token (AddTo) or through a CompositeDisposable.
class Subscription {
public:
    // An empty handle; it counts as already disposed.
    Subscription() = default;
    explicit Subscription(std::function<void()> onDispose);

    // Runs the dispose action the first time; later calls do nothing.
    void Dispose();
    bool IsDisposed() const;

    // Ends this subscription when the token is cancelled, at once when it already is.
    // Objects hand out their destruction token, so this ties a subscription to an object's life.
    Subscription& AddTo(const CancellationToken& token);
    Subscription& AddTo(CompositeDisposable& group);

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace engine
