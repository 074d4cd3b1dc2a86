#include "engine/platform/MainThreadDispatcher.h"

#include <cstddef>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct DispatcherState {
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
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
    // A vector, not a deque: an empty one owns no memory, so the frames with nothing posted allocate nothing.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(s.mutex);
        batch.swap(s.queue);
    }
    std::size_t ran = 0;
    try {
        while (ran < batch.size()) {
            auto work = std::move(batch[ran]);
            ++ran;
            work();
        }
    } catch (...) {
        // Put the rest back ahead of anything posted meanwhile, so order is kept.
        batch.erase(batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(ran));
        std::lock_guard lock(s.mutex);
        batch.insert(batch.end(), std::make_move_iterator(s.queue.begin()),
                     std::make_move_iterator(s.queue.end()));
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
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(s.mutex);
        dropped.swap(s.queue);
    }
}

}  // namespace engine
