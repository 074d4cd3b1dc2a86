#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/rx/Observable.h"
#include "engine/rx/ObserverList.h"
#include "engine/rx/Subscription.h"

namespace engine {

// A value that subscribers follow. A new subscriber gets the current value at once, then every change.
// Setting a value equal to the current one (by ==) publishes nothing; a type without == publishes
// every set.
template <class T>
class ReactiveProperty {
public:
    using ValueType = T;

    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial)
        : _core(std::make_shared<detail::PropertyCore<T>>(std::move(initial))) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return _core->value; }
    void SetValue(T value) { _core->Set(std::move(value)); }

    template <class F>
    Subscription Subscribe(F&& onNext, std::function<void()> onCompleted = {}) {
        return _core->Subscribe(detail::MakeOnNext<T>(std::forward<F>(onNext)), std::move(onCompleted));
    }

    bool HasObservers() const { return _core->observers->HasObservers(); }

    // A stream that, like the property, starts each subscriber with the current value.
    Observable<T> AsObservable() const {
        auto core = _core;
        return Observable<T>([core](std::function<void(const T&)> onNext, std::function<void()> onCompleted) {
            return core->Subscribe(std::move(onNext), std::move(onCompleted));
        });
    }

private:
    std::shared_ptr<detail::PropertyCore<T>> _core;
};

}  // namespace engine
