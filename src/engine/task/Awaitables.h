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

// Waits the frame loop answers. Each takes an optional token: an await whose token is cancelled ends
// with an OperationCanceledException at its next resumption (at once when the token already is), never
// with a value.

class NextFrameAwaiter {
public:
    explicit NextFrameAwaiter(CancellationToken token) : _token(std::move(token)) {}
    bool await_ready() const { return _token.IsCancellationRequested(); }
    void await_suspend(std::coroutine_handle<> frame) {
        TaskScheduler::Instance().WaitNextFrame(frame, _token);
    }
    void await_resume() const { _token.ThrowIfCancellationRequested(); }

private:
    CancellationToken _token;
};

class DelayAwaiter {
public:
    DelayAwaiter(double seconds, bool realtime, CancellationToken token)
        : _seconds(seconds), _realtime(realtime), _token(std::move(token)) {}
    bool await_ready() const { return _token.IsCancellationRequested(); }
    void await_suspend(std::coroutine_handle<> frame) {
        TaskScheduler::Instance().WaitDelay(frame, _token, _seconds, _realtime);
    }
    void await_resume() const { _token.ThrowIfCancellationRequested(); }

private:
    double _seconds;
    bool _realtime;
    CancellationToken _token;
};

class WaitUntilAwaiter {
public:
    WaitUntilAwaiter(std::function<bool()> predicate, CancellationToken token)
        : _predicate(std::move(predicate)), _token(std::move(token)) {
        if (!_predicate) throw std::invalid_argument("WaitUntil needs a predicate");
    }
    bool await_ready() const { return _token.IsCancellationRequested(); }
    void await_suspend(std::coroutine_handle<> frame) {
        TaskScheduler::Instance().WaitUntil(frame, _token, std::move(_predicate), &_error);
    }
    void await_resume() const {
        _token.ThrowIfCancellationRequested();
        if (_error) std::rethrow_exception(_error);
    }

private:
    std::function<bool()> _predicate;
    CancellationToken _token;
    std::exception_ptr _error;
};

class EndOfFrameAwaiter {
public:
    explicit EndOfFrameAwaiter(CancellationToken token) : _token(std::move(token)) {}
    bool await_ready() const { return _token.IsCancellationRequested(); }
    void await_suspend(std::coroutine_handle<> frame) {
        TaskScheduler::Instance().WaitEndOfFrame(frame, _token);
    }
    void await_resume() const { _token.ThrowIfCancellationRequested(); }

private:
    CancellationToken _token;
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
// and resumes when it holds. An exception from the predicate ends the await with that exception.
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
