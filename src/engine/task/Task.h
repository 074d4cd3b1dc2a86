#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/CancellationToken.h"
#include "engine/task/TaskScheduler.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

// Ends the frame at its final suspension and hands over to whoever awaited the task.
struct TaskFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> frame) noexcept {
        std::shared_ptr<TaskStateBase> state = frame.promise().StateBase();
        TaskScheduler::Instance().Unregister(*state);
        state->frame = nullptr;
        frame.destroy();
        return FinishTask(std::move(state));
    }
    void await_resume() const noexcept {}
};

template <class T>
class TaskPromiseBase {
public:
    TaskPromiseBase() : _state(std::make_shared<TaskState<T>>()) {}
    ~TaskPromiseBase() {
        // Only a frame destroyed before its end (an engine reset) still counts as live here.
        if (_state->frame) {
            TaskScheduler::Instance().Unregister(*_state);
            _state->frame = nullptr;
        }
    }
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    // A started task runs at once, up to its first suspension.
    std::suspend_never initial_suspend() const noexcept { return {}; }
    TaskFinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { SetTaskError(*_state, std::current_exception()); }

    std::shared_ptr<TaskStateBase> StateBase() const { return _state; }
    TaskStateBase& State() const { return *_state; }

protected:
    template <class Promise>
    Task<T> MakeTask(Promise& promise) {
        _state->frame = std::coroutine_handle<Promise>::from_promise(promise);
        TaskScheduler::Instance().Register(*_state);
        return Task<T>(_state);
    }

    std::shared_ptr<TaskState<T>> _state;
};

template <class T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    Task<T> get_return_object() { return this->MakeTask(*this); }
    template <class U = T>
    void return_value(U&& value) {
        this->_state->value.emplace(std::forward<U>(value));
        this->_state->status = TaskStatus::Succeeded;
    }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    Task<void> get_return_object();
    void return_void() { _state->status = TaskStatus::Succeeded; }
};

// Awaits a task's end. A task awaited plainly becomes part of the awaiting one: an owner of the awaiting
// task that it lacks is bound to it too, so that its awaits end with that owner as well. Awaited with a
// token, it is someone else's work: the await ends as cancelled once the token is (or the owner has
// gone), while the task itself goes on. Move selects whether the result is moved out (an awaited
// temporary) or referenced.
template <class T, bool Move>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> task) : _task(std::move(task)), _joins(true) {}
    TaskAwaiter(std::shared_ptr<TaskState<T>> task, CancellationToken token)
        : _task(std::move(task)), _token(std::move(token)), _joins(false) {}

    bool await_ready() const {
        return _token.IsCancellationRequested() || _task->status != TaskStatus::Running;
    }

    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> frame) {
        if (_task->waiter) throw std::logic_error("the task is already being awaited");
        std::shared_ptr<TaskStateBase> self = frame.promise().StateBase();
        if (self->OwnerGone()) {
            _self = std::move(self);
            return false;
        }
        TaskScheduler& scheduler = TaskScheduler::Instance();
        uint64_t id = scheduler.BeginEventWait(*self);
        _task->waiter = self;
        _task->waiterWaitId = id;
        if (_token.CanBeCanceled()) {
            _registration = _token.Register([self, id] { TaskScheduler::Instance().Wake(self, id); });
        }
        if (_joins) {
            self->awaiting = _task;
            BindOwner(_task, self->owner);
        }
        _self = std::move(self);
        return true;
    }

    decltype(auto) await_resume() {
        _registration.Dispose();
        if (_self) {
            if (_task->waiter == _self) _task->waiter.reset();
            if (_joins) _self->awaiting.reset();
        }
        _token.ThrowIfCancellationRequested();
        ThrowIfOwnerGone(_self.get());
        _task->observed = true;
        if (_task->error) std::rethrow_exception(_task->error);
        if constexpr (std::is_void_v<T>) {
            return;
        } else if constexpr (Move) {
            return T(std::move(*_task->value));
        } else {
            return static_cast<T&>(*_task->value);
        }
    }

private:
    std::shared_ptr<TaskState<T>> _task;
    CancellationToken _token;
    bool _joins;
    CancellationRegistration _registration;
    std::shared_ptr<TaskStateBase> _self;
};

}  // namespace detail

// A coroutine resumed by the frame loop. Calling a coroutine that returns Task runs it at once up to
// its first suspension. The handle does not own the coroutine: dropping it (or Forget) lets the task
// run on to its end, and a failure that nobody read then goes to the unobserved-exception reporter.
// A task ends Succeeded, Faulted, or Canceled (by an OperationCanceledException, never reported).
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using ResultReference = std::conditional_t<std::is_void_v<T>, void, std::add_lvalue_reference_t<T>>;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : _state(std::move(state)) {}
    Task(Task&& other) noexcept : _state(std::move(other._state)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            _state = std::move(other._state);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    // False for a default-made or forgotten handle.
    bool IsValid() const { return _state != nullptr; }
    TaskStatus Status() const { return Checked().status; }
    bool IsCompleted() const { return Status() != TaskStatus::Running; }

    // The result of an ended task: rethrows its failure (an OperationCanceledException when it was
    // cancelled). Throws std::logic_error while it runs.
    ResultReference Result() {
        detail::TaskState<T>& state = Checked();
        if (state.status == TaskStatus::Running) throw std::logic_error("the task has not ended");
        state.observed = true;
        if (state.error) std::rethrow_exception(state.error);
        if constexpr (!std::is_void_v<T>) return *state.value;
    }

    // Lets the task run on its own; its failure, if any, goes to the reporter.
    void Forget() { Release(); }
    // Binds the task to its owner's lifetime (see Run) and keeps the handle.
    Task&& OwnedBy(const CancellationToken& owner) && {
        detail::BindOwner(Shared(), owner);
        return std::move(*this);
    }

    auto operator co_await() & { return detail::TaskAwaiter<T, false>(Shared()); }
    auto operator co_await() && { return detail::TaskAwaiter<T, true>(Shared()); }
    // Awaits the task's end, or ends as cancelled when the token is cancelled first; the task goes on
    // either way, and is not bound to the awaiting task's owner.
    auto WithCancellation(CancellationToken token) & {
        return detail::TaskAwaiter<T, false>(Shared(), std::move(token));
    }
    auto WithCancellation(CancellationToken token) && {
        return detail::TaskAwaiter<T, true>(Shared(), std::move(token));
    }

private:
    detail::TaskState<T>& Checked() const {
        if (!_state) throw std::logic_error("empty task handle");
        return *_state;
    }
    std::shared_ptr<detail::TaskState<T>> Shared() const {
        Checked();
        return _state;
    }
    void Release() {
        if (auto state = std::move(_state)) detail::ReleaseTask(*state);
    }

    std::shared_ptr<detail::TaskState<T>> _state;
};

inline Task<void> detail::TaskPromise<void>::get_return_object() {
    return MakeTask(*this);
}

namespace detail {
// The callable and its arguments live in this frame for as long as the coroutine they start runs, so a
// lambda with captures may be started without outliving its closure.
template <class F, class... Args>
Task<void> RunStarted(F f, Args... args) {
    co_await std::invoke(f, args...);
}
}  // namespace detail

// Fire and forget: starts the coroutine (a callable returning a Task, with its arguments) and lets it run.
template <class F, class... Args>
void StartTask(F f, Args... args) {
    detail::RunStarted(std::move(f), std::move(args)...).Forget();
}
template <class T>
void StartTask(Task<T> task) {
    task.Forget();
}

// Lets a started task run on, bound to an owner (a component's destroy token). Once the owner is
// cancelled, the await the task is suspended on ends as cancelled at its next resumption, and so does
// every later one, of the task and of the tasks it awaits (frames, delays, WaitUntil, tweens, completion
// sources, other tasks): nothing of the task runs on after its owner has gone, with no token written at
// its awaits. An await with a token of its own ends with whichever is cancelled first.
template <class T>
void Run(Task<T> task, const CancellationToken& owner) {
    std::move(task).OwnedBy(owner).Forget();
}

}  // namespace engine
