#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace Nimbel {

// Appends a callback to one that may already be set, so that several listeners share one slot and run
// in the order they were added. A null callback changes nothing.
template <class... Args>
void ChainCallback(std::function<void(Args...)>& slot,
                   std::type_identity_t<std::function<void(Args...)>> next) {
    if (!next) return;
    if (!slot) {
        slot = std::move(next);
        return;
    }
    slot = [previous = std::move(slot), next = std::move(next)](Args... args) {
        previous(args...);
        next(args...);
    };
}

}  // namespace Nimbel
