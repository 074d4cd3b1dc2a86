#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/CancellationToken.h"
#include "engine/task/TaskScheduler.h"

namespace engine {

// Waits the frame loop answers, from a Task. Each takes an optional token: an await whose token is
// cancelled ends with an OperationCanceledException at its next resumption (at once when the token already
// is), never with a value. The same holds, with no token written, once the owner of the awaiting task
// has gone (see Run).

namespace detail {

// What every polled await shares: the task that suspends, and the two ways it ends as cancelled.
class PolledAwaiter {
public:
    explicit PolledAwaiter(CancellationToken token) : _token(std::move(token)) {}
    bool await_ready() const { return _token.IsCancellationRequested(); }
    void await_resume() const {
        _token.ThrowIfCancellationRequested();
        ThrowIfOwnerGone(_task);
    }

protected:
    // The awaiting task, or null when its owner has gone already and the await must not suspend.
    template <class Promise>
    TaskStateBase* Suspending(std::coroutine_handle<Promise> frame) {
        _task = &frame.promise().State();
        return _task->OwnerGone() ? nullptr : _task;
    }

    CancellationToken _token;
    TaskStateBase* _task = nullptr;
};

}  // namespace detail

class NextFrameAwaiter : public detail::PolledAwaiter {
public:
    using PolledAwaiter::PolledAwaiter;
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> frame) {
        detail::TaskStateBase* task = Suspending(frame);
        if (task) TaskScheduler::Instance().WaitNextFrame(*task, _token);
        return task != nullptr;
    }
};

class DelayAwaiter : public detail::PolledAwaiter {
public:
    DelayAwaiter(double seconds, bool realtime, CancellationToken token)
        : PolledAwaiter(std::move(token)), _seconds(seconds), _realtime(realtime) {}
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> frame) {
        detail::TaskStateBase* task = Suspending(frame);
        if (task) TaskScheduler::Instance().WaitDelay(*task, _token, _seconds, _realtime);
        return task != nullptr;
    }

private:
    double _seconds;
    bool _realtime;
};

class WaitUntilAwaiter : public detail::PolledAwaiter {
public:
    WaitUntilAwaiter(std::function<bool()> predicate, CancellationToken token)
        : PolledAwaiter(std::move(token)), _predicate(std::move(predicate)) {
        if (!_predicate) throw std::invalid_argument("WaitUntil needs a predicate");
    }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> frame) {
        detail::TaskStateBase* task = Suspending(frame);
        if (task) TaskScheduler::Instance().WaitUntil(*task, _token, std::move(_predicate), &_error);
        return task != nullptr;
    }
    void await_resume() const {
        PolledAwaiter::await_resume();
        if (_error) std::rethrow_exception(_error);
    }

private:
    std::function<bool()> _predicate;
    std::exception_ptr _error;
};

class EndOfFrameAwaiter : public detail::PolledAwaiter {
public:
    using PolledAwaiter::PolledAwaiter;
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> frame) {
        detail::TaskStateBase* task = Suspending(frame);
        if (task) TaskScheduler::Instance().WaitEndOfFrame(*task, _token);
        return task != nullptr;
    }
};

// Resumes in the task phase of the next frame; never in the frame it was awaited in.
inline NextFrameAwaiter NextFrame(CancellationToken token = {}) {
    return NextFrameAwaiter(std::move(token));
}

// Resumes in the first task phase whose scaled game time is `seconds` past the await's. A time scale of
// 0 holds it.
inline DelayAwaiter Delay(double seconds, CancellationToken token = {}) {
    return DelayAwaiter(seconds, false, std::move(token));
}

// As Delay, in unscaled real time: the time scale does not touch it.
inline DelayAwaiter DelayRealtime(double seconds, CancellationToken token = {}) {
    return DelayAwaiter(seconds, true, std::move(token));
}

// Tests the predicate once in each task phase after the await (this frame's, when awaited before it)
// and resumes when it holds. An exception from the predicate ends the await with that exception. Once the
// token is cancelled or the task's owner has gone, the predicate is never called again.
//
// Pass a named predicate (a local std::function or lambda, or a functor object), never a lambda with
// captures written inside the co_await expression: GCC 12 destroys such a temporary closure twice, so that
// what it captures (a shared_ptr, a handle, a string) is freed twice. A lambda without captures is safe.
// The same holds for any capturing lambda inside any co_await expression; scripts/check-co-await, run with
// the tests, fails on one.
inline WaitUntilAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {}) {
    return WaitUntilAwaiter(std::move(predicate), std::move(token));
}

// Resumes in the end-of-frame phase of this frame (of the next one when awaited during or after it).
inline EndOfFrameAwaiter EndOfFrame(CancellationToken token = {}) {
    return EndOfFrameAwaiter(std::move(token));
}

// Resumes in the first task phase after the operation (a scene load, say) has completed.
inline WaitUntilAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation, CancellationToken token = {}) {
    if (!operation) throw std::invalid_argument("WaitFor needs an operation");
    return WaitUntilAwaiter([operation = std::move(operation)] { return operation->IsDone(); },
                            std::move(token));
}

}  // namespace engine
