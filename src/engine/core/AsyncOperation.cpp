/*
 * Keeps callbacks until Complete runs them, reporting a callback's exception so that the rest
 * still run.
 */
#include "engine/core/AsyncOperation.h"

#include <utility>

#include "engine/core/Engine.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (!callback) return;
    if (_done) {
        callback();
        return;
    }
    _callbacks.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
    if (_done) return;
    _done = true;
    // Emptied first: a callback registered from inside another runs at once and cannot disturb
    // this loop.
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    for (auto& callback : callbacks) {
        try {
            callback();
        } catch (...) {
            Engine::Instance().ReportException(std::current_exception());
        }
    }
}

}  // namespace engine
