#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak handle to a scene object or a component, safe to keep across frames. It reads as null once the
// target has been destroyed, that is once the end-of-frame destroy has run: between Destroy() and the end
// of the frame the target is still usable and the handle still reads it (see Object::IsDestroyRequested).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _block(target ? target->RefBlock() : nullptr), _target(target) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return _block && _block->alive ? _target : nullptr; }
    // Dereferencing a destroyed target is a fault of the caller; it is reported, never undefined.
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Compares what the handles read now, so a destroyed target equals null.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // The target as a U when it is one, else null.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    T& Checked() const {
        T* target = Get();
        if (!target) throw std::logic_error("use of a destroyed or null object");
        return *target;
    }

    std::shared_ptr<detail::RefBlock> _block;
    T* _target = nullptr;
};

}  // namespace engine
