#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

#include "engine/rx/Observable.h"
#include "engine/rx/ObserverList.h"
#include "engine/rx/Subscription.h"

namespace engine {

// A stream that delivers each OnNext to the subscribers of that moment, synchronously and in
// subscription order. It keeps no value: a late subscriber sees only what comes after it.
// After OnCompleted it delivers nothing more, and a new subscriber gets its completion at once.
// Streams are main-thread objects; other threads hand values over through MainThreadDispatcher.
template <class T>
class Subject {
public:
    using ValueType = T;

    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) { _observers->Publish(value); }
    void OnNext() requires std::same_as<T, Unit> { _observers->Publish(Unit{}); }
    void OnCompleted() { _observers->Complete(); }

    template <class F>
    [[nodiscard]] Subscription Subscribe(F&& onNext, std::function<void()> onCompleted = {}) {
        return _observers->Add(detail::MakeOnNext<T>(std::forward<F>(onNext)), std::move(onCompleted));
    }

    bool HasObservers() const { return _observers->HasObservers(); }
    bool IsCompleted() const { return _observers->IsCompleted(); }

    Observable<T> AsObservable() const {
        auto observers = _observers;
        return Observable<T>(
            [observers](std::function<void(const T&)> onNext, std::function<void()> onCompleted) {
                return observers->Add(std::move(onNext), std::move(onCompleted));
            });
    }

private:
    std::shared_ptr<detail::ObserverList<T>> _observers = std::make_shared<detail::ObserverList<T>>();
};

}  // namespace engine
