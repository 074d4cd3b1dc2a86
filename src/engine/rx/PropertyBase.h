#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/rx/Observable.h"
#include "engine/rx/ObserverList.h"
#include "engine/rx/Subscription.h"

namespace engine::detail {

// What every reactive property offers its readers: the current value, and subscriptions that start
// with it. The properties differ only in what sets the value.
template <class T>
class PropertyBase {
public:
    using ValueType = T;

    const T& Value() const { return _core->value; }

    template <class F>
    [[nodiscard]] Subscription Subscribe(F&& onNext, std::function<void()> onCompleted = {}) {
        return _core->Subscribe(MakeOnNext<T>(std::forward<F>(onNext)), std::move(onCompleted));
    }

    bool HasObservers() const { return _core->observers->HasObservers(); }

    // A stream that, like the property, starts each subscriber with the current value.
    Observable<T> AsObservable() const {
        auto core = _core;
        return Observable<T>([core](std::function<void(const T&)> onNext, std::function<void()> onCompleted) {
            return core->Subscribe(std::move(onNext), std::move(onCompleted));
        });
    }

protected:
    explicit PropertyBase(T initial) : _core(std::make_shared<PropertyCore<T>>(std::move(initial))) {}
    PropertyBase(const PropertyBase&) = delete;
    PropertyBase& operator=(const PropertyBase&) = delete;
    ~PropertyBase() = default;

    std::shared_ptr<PropertyCore<T>> _core;
};

}  // namespace engine::detail
