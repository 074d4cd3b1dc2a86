#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Hands work from other threads (network, file workers) to the main thread. The frame loop calls Drain.
class MainThreadDispatcher {
public:
    // Any thread.
    static void Post(std::function<void()> work);

    // Main thread: runs the work posted before this call, in posting order, and returns how much ran.
    // Work posted while draining waits for the next Drain. When a piece of work throws, the work after
    // it stays queued and the exception reaches the caller.
    static std::size_t Drain();

    static std::size_t PendingCount();
    // Drops every queued piece of work.
    static void Reset();
};

}  // namespace engine
