#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/Subscription.h"

namespace engine::detail {

// The subscribers of one stream, shared by the stream and the subscriptions that point back at it.
// Delivery walks the subscribers present when it began, in subscription order. Removal during a delivery
// only marks the entry (the running callback must stay alive); entries are dropped once the outermost
// delivery ends. An exception from a subscriber stops that delivery and reaches the publisher.
template <class T>
class ObserverList : public std::enable_shared_from_this<ObserverList<T>> {
public:
    using OnNext = std::function<void(const T&)>;
    using OnCompleted = std::function<void()>;

    // Adds a subscriber; with `replay`, delivers that value to it alone before returning.
    // A completed stream calls `onCompleted` at once and returns an empty subscription.
    Subscription Add(OnNext onNext, OnCompleted onCompleted, const T* replay = nullptr) {
        if (_completed) {
            if (onCompleted) onCompleted();
            return {};
        }
        auto entry = std::make_shared<Entry>(Entry{std::move(onNext), std::move(onCompleted), {}, false});
        _entries.push_back(entry);
        std::weak_ptr<ObserverList> weakList = this->shared_from_this();
        std::weak_ptr<Entry> weakEntry = entry;
        Subscription subscription([weakList, weakEntry] {
            auto list = weakList.lock();
            auto target = weakEntry.lock();
            if (list && target) list->Remove(target);
        });
        entry->handle = subscription;
        if (replay) {
            auto keep = this->shared_from_this();
            DeliveryScope scope(*this);
            if (!entry->removed && entry->onNext) entry->onNext(*replay);
        }
        return subscription;
    }

    void Publish(const T& value) {
        if (_completed) return;
        auto keep = this->shared_from_this();
        DeliveryScope scope(*this);
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count && i < _entries.size(); ++i) {
            auto entry = _entries[i];
            if (!entry->removed && entry->onNext) entry->onNext(value);
        }
    }

    // Ends the stream: each current subscriber gets its completion once, then its subscription is disposed.
    void Complete() {
        if (_completed) return;
        _completed = true;
        auto keep = this->shared_from_this();
        std::vector<std::shared_ptr<Entry>> ending;
        for (auto& entry : _entries) {
            if (!entry->removed) ending.push_back(entry);
        }
        {
            DeliveryScope scope(*this);
            for (auto& entry : ending) {
                if (entry->removed) continue;
                entry->removed = true;
                _dirty = true;
                if (entry->onCompleted) entry->onCompleted();
                // A completed subscription is over: release what ties it to tokens.
                entry->handle.Dispose();
            }
        }
    }

    bool IsCompleted() const { return _completed; }

    bool HasObservers() const {
        return std::any_of(_entries.begin(), _entries.end(), [](const auto& e) { return !e->removed; });
    }

private:
    struct Entry {
        OnNext onNext;
        OnCompleted onCompleted;
        Subscription handle;
        bool removed;
    };

    struct DeliveryScope {
        explicit DeliveryScope(ObserverList& list) : list(list) { ++list._depth; }
        ~DeliveryScope() {
            if (--list._depth == 0 && list._dirty) list.Compact();
        }
        ObserverList& list;
    };

    void Remove(const std::shared_ptr<Entry>& entry) {
        if (entry->removed) return;
        entry->removed = true;
        _dirty = true;
        if (_depth == 0) Compact();
    }

    void Compact() {
        _dirty = false;
        std::erase_if(_entries, [](const auto& e) { return e->removed; });
    }

    std::vector<std::shared_ptr<Entry>> _entries;
    int _depth = 0;
    bool _dirty = false;
    bool _completed = false;
};

// The current value of a reactive property and its subscribers.
template <class T>
struct PropertyCore {
    explicit PropertyCore(T initial) : value(std::move(initial)) {}

    // Stores and publishes a changed value; an equal value is neither stored nor published.
    void Set(T next) {
        if constexpr (std::equality_comparable<T>) {
            if (next == value) return;
        }
        value = std::move(next);
        // Subscribers may set the property again; each delivery keeps its own value.
        const T delivered = value;
        observers->Publish(delivered);
    }

    Subscription Subscribe(typename ObserverList<T>::OnNext onNext,
                           typename ObserverList<T>::OnCompleted onCompleted) {
        const T replay = value;
        return observers->Add(std::move(onNext), std::move(onCompleted), &replay);
    }

    T value;
    std::shared_ptr<ObserverList<T>> observers = std::make_shared<ObserverList<T>>();
};

}  // namespace engine::detail
