// Counts the program's heap allocations, for the rows that report those of a steady frame. It replaces the
// global operator new, so a benchmark program includes it from one file only.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<int64_t> g_allocations{0};

// Allocations made so far by the whole program; a row reads it before and after what it measures.
inline int64_t Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

}  // namespace bench

// The replaced operator new below allocates with malloc; GCC, seeing the inlined delete free what it takes
// for the built-in new, warns of a mismatch that is not there.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
