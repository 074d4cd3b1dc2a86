#pragma once

#include <utility>

#include "engine/rx/PropertyBase.h"

namespace engine {

// A value that subscribers follow. A new subscriber gets the current value at once, then every change.
// Setting a value equal to the current one (by ==) publishes nothing; a type without == publishes
// every set.
template <class T>
class ReactiveProperty : public detail::PropertyBase<T> {
public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial) : detail::PropertyBase<T>(std::move(initial)) {}

    void SetValue(T value) { this->_core->Set(std::move(value)); }
};

}  // namespace engine
