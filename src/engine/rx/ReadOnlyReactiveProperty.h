#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/rx/Observable.h"
#include "engine/rx/ObserverList.h"
#include "engine/rx/Subscription.h"

namespace engine {

// A property whose value follows a source stream: a mapped property, or a combination of several
// (CombineLatest). It replays and skips equal values like ReactiveProperty. It stops following its
// source when destroyed; its own subscribers then receive nothing more.
template <class T>
class ReadOnlyReactiveProperty {
public:
    using ValueType = T;

    // Starts at `initial` until the source delivers; a property source delivers at once.
    explicit ReadOnlyReactiveProperty(const Observable<T>& source, T initial = T{})
        : _core(std::make_shared<detail::PropertyCore<T>>(std::move(initial))) {
        std::weak_ptr<detail::PropertyCore<T>> weak = _core;
        _source = source.Subscribe([weak](const T& value) {
            if (auto core = weak.lock()) core->Set(value);
        });
    }

    // From a Subject or a ReactiveProperty (another read-only property passes its AsObservable()).
    template <class S>
    requires(!std::is_same_v<std::decay_t<S>, Observable<T>> &&
             !std::is_same_v<std::decay_t<S>,
                             ReadOnlyReactiveProperty>) explicit ReadOnlyReactiveProperty(const S& source,
                                                                                          T initial = T{})
        : ReadOnlyReactiveProperty(Observable<T>(source.AsObservable()), std::move(initial)) {}

    ReadOnlyReactiveProperty(const ReadOnlyReactiveProperty&) = delete;
    ReadOnlyReactiveProperty& operator=(const ReadOnlyReactiveProperty&) = delete;
    ~ReadOnlyReactiveProperty() { _source.Dispose(); }

    const T& Value() const { return _core->value; }

    template <class F>
    Subscription Subscribe(F&& onNext, std::function<void()> onCompleted = {}) {
        return _core->Subscribe(detail::MakeOnNext<T>(std::forward<F>(onNext)), std::move(onCompleted));
    }

    bool HasObservers() const { return _core->observers->HasObservers(); }

    Observable<T> AsObservable() const {
        auto core = _core;
        return Observable<T>([core](std::function<void(const T&)> onNext, std::function<void()> onCompleted) {
            return core->Subscribe(std::move(onNext), std::move(onCompleted));
        });
    }

private:
    std::shared_ptr<detail::PropertyCore<T>> _core;
    Subscription _source;
};

}  // namespace engine
