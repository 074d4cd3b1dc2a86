#pragma once

#include <vector>

#include "engine/rx/Subscription.h"

namespace engine {

// Owns a group of subscriptions and ends them together: on Dispose, or when the group itself is destroyed.
// A subscription added after the group was disposed is disposed at once.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() { Dispose(); }

    void Add(Subscription subscription);
    // Disposes every member, in the order they were added; later calls do nothing.
    void Dispose();
    bool IsDisposed() const { return _disposed; }

private:
    std::vector<Subscription> _members;
    bool _disposed = false;
};

}  // namespace engine
