/*
 * Keeps one set of limits for the whole process behind a mutex. Set and Reset replace it whole and
 * Current returns a copy, so a reader never sees half a change.
 */
#include "engine/bundle/BundleLimits.h"

#include <mutex>

namespace engine::bundle {

namespace {

struct Shared {
    std::mutex mutex;
    BundleLimits limits;
};

Shared& State() {
    static Shared shared;
    return shared;
}

}  // namespace

BundleLimits BundleLimits::Current() {
    Shared& shared = State();
    std::lock_guard lock(shared.mutex);
    return shared.limits;
}

void BundleLimits::Set(const BundleLimits& limits) {
    Shared& shared = State();
    std::lock_guard lock(shared.mutex);
    shared.limits = limits;
}

void BundleLimits::Reset() {
    Set(BundleLimits{});
}

}  // namespace engine::bundle
