#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/rx/Observable.h"
#include "engine/rx/PropertyBase.h"
#include "engine/rx/Subscription.h"

namespace engine {

// A property whose value follows a source stream: a mapped property, or a combination of several
// (CombineLatest). It replays and skips equal values like ReactiveProperty. It stops following its
// source when destroyed; its own subscribers then receive nothing more.
template <class T>
class ReadOnlyReactiveProperty : public detail::PropertyBase<T> {
public:
    // Starts at `initial` until the source delivers; a property source delivers at once.
    explicit ReadOnlyReactiveProperty(const Observable<T>& source, T initial = T{})
        : detail::PropertyBase<T>(std::move(initial)) {
        std::weak_ptr<detail::PropertyCore<T>> weak = this->_core;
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

    ~ReadOnlyReactiveProperty() { _source.Dispose(); }

private:
    Subscription _source;
};

}  // namespace engine
