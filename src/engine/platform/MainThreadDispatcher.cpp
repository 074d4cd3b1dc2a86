#include "engine/platform/MainThreadDispatcher.h"

#include <deque>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct DispatcherState {
    std::mutex mutex;
    std::deque<std::function<void()>> queue;
};

DispatcherState& State() {
    static DispatcherState state;
    return state;
}

}  // namespace

void MainThreadDispatcher::Post(std::function<void()> work) {
    if (!work) return;
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.queue.push_back(std::move(work));
}

std::size_t MainThreadDispatcher::Drain() {
    auto& s = State();
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(s.mutex);
        batch.swap(s.queue);
    }
    std::size_t ran = 0;
    try {
        while (!batch.empty()) {
            auto work = std::move(batch.front());
            batch.pop_front();
            ++ran;
            work();
        }
    } catch (...) {
        // Put the rest back ahead of anything posted meanwhile, so order is kept.
        std::lock_guard lock(s.mutex);
        for (auto& work : s.queue) batch.push_back(std::move(work));
        s.queue.swap(batch);
        throw;
    }
    return ran;
}

std::size_t MainThreadDispatcher::PendingCount() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.queue.size();
}

void MainThreadDispatcher::Reset() {
    auto& s = State();
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(s.mutex);
        dropped.swap(s.queue);
    }
}

}  // namespace engine
