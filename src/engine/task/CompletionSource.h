#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"

namespace engine {

namespace detail {

template <class T>
struct CompletionState {
    TaskStatus status = TaskStatus::Running;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr error;
    std::vector<EventWaiter> waiters;

    bool Settle(TaskStatus outcome) {
        if (status != TaskStatus::Running) return false;
        status = outcome;
        WakeAll(waiters);
        return true;
    }
};

template <class T>
class CompletionAwaiter {
public:
    CompletionAwaiter(std::shared_ptr<CompletionState<T>> state, CancellationToken token)
        : _state(std::move(state)), _token(std::move(token)) {}

    bool await_ready() const {
        return _token.IsCancellationRequested() || _state->status != TaskStatus::Running;
    }

    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> frame) {
        return _wait.Suspend(frame.promise().StateBase(), _state->waiters, _token);
    }

    // Copies the result: every awaiter of a source gets it.
    T await_resume() {
        _wait.Resume(_state->waiters);
        _token.ThrowIfCancellationRequested();
        if (_state->status == TaskStatus::Canceled) throw OperationCanceledException();
        if (_state->error) std::rethrow_exception(_state->error);
        if constexpr (!std::is_void_v<T>) return *_state->value;
    }

private:
    std::shared_ptr<CompletionState<T>> _state;
    CancellationToken _token;
    EventWait _wait;
};

}  // namespace detail

// A one-shot result set by code that is not a coroutine (a dialog's buttons, say) and awaited by
// tasks. The first TrySet... wins; later ones return false and change nothing. Copies share the result.
// Awaiters resume in the task phase after the result is set (the same one when it is set from a task).
template <class T = void>
class CompletionSource {
public:
    CompletionSource() : _state(std::make_shared<detail::CompletionState<T>>()) {}

    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) {
        if (_state->status != TaskStatus::Running) return false;
        _state->value = std::move(value);
        return _state->Settle(TaskStatus::Succeeded);
    }
    template <class U = T>
    requires std::is_void_v<U>
    bool TrySetResult() { return _state->Settle(TaskStatus::Succeeded); }

    bool TrySetException(std::exception_ptr error) {
        if (!error || _state->status != TaskStatus::Running) return false;
        _state->error = std::move(error);
        return _state->Settle(TaskStatus::Faulted);
    }
    bool TrySetCanceled() { return _state->Settle(TaskStatus::Canceled); }

    TaskStatus Status() const { return _state->status; }
    bool IsCompleted() const { return _state->status != TaskStatus::Running; }

    auto operator co_await() const { return detail::CompletionAwaiter<T>(_state, {}); }
    auto WithCancellation(CancellationToken token) const {
        return detail::CompletionAwaiter<T>(_state, std::move(token));
    }
    // A task that ends with the source's result.
    Task<T> AsTask(CancellationToken token = {}) const { return AwaitState(_state, std::move(token)); }

private:
    static Task<T> AwaitState(std::shared_ptr<detail::CompletionState<T>> state, CancellationToken token) {
        co_return co_await detail::CompletionAwaiter<T>(std::move(state), std::move(token));
    }

    std::shared_ptr<detail::CompletionState<T>> _state;
};

}  // namespace engine
