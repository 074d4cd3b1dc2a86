#pragma once

#include <cstddef>
#include <utility>

namespace fuzz {

// A list of record types that a target decodes by an index and that the seed writer writes in the same
// order, so that a seed's first byte names its record.
template <class... T>
struct TypeList {
    static constexpr std::size_t Size = sizeof...(T);

    // f.template operator()<T>(index) for every type in order.
    template <class F>
    static void ForEach(F&& f) {
        std::size_t index = 0;
        (f.template operator()<T>(index++), ...);
    }

    // f.template operator()<T>() for the type at the index (taken modulo the size).
    template <class F>
    static void At(std::size_t index, F&& f) {
        std::size_t at = 0;
        index %= Size;
        (void)((at++ == index ? (f.template operator()<T>(), true) : false) || ...);
    }
};

}  // namespace fuzz
