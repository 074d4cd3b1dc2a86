#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

// A count of the changes that can alter what a walk of the objects finds: an object joining a tree,
// moving to another parent or scene, or being activated or deactivated; a component added, enabled,
// disabled or destroyed. A reader may keep what such a walk found while the count stands, and re-read
// only values (positions, sizes, flags). Detached trees are built off the main thread, so it counts from
// any thread.
class HierarchyRevision {
public:
    static uint64_t Current() { return s_value.load(std::memory_order_relaxed); }
    static void Bump() { s_value.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<uint64_t> s_value{0};
};

}  // namespace engine
