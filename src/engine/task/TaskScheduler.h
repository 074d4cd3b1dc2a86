#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/CancellationToken.h"

namespace engine {

enum class TaskStatus { Running, Succeeded, Faulted, Canceled };

// Receives task failures that nobody awaited or read: a forgotten task that threw, or a dropped task
// whose failure was never read. Cancellation is never reported. An empty reporter restores the default,
// which writes the failure to the log at error level.
using UnobservedExceptionReporter = std::function<void(std::exception_ptr)>;
void SetUnobservedExceptionReporter(UnobservedExceptionReporter reporter);
void ReportUnobservedException(std::exception_ptr error);

namespace detail {

// What a task's handle, its coroutine and its awaiters share. It outlives the coroutine frame, so that
// nothing ever reaches into a frame that has ended or was destroyed.
struct TaskStateBase {
    virtual ~TaskStateBase() = default;

    // The coroutine while it lives; null once it has ended or was destroyed.
    std::coroutine_handle<> frame;
    TaskStatus status = TaskStatus::Running;
    std::exception_ptr error;
    // Whoever awaits this task, and the wait of theirs that this task's end answers.
    std::shared_ptr<TaskStateBase> waiter;
    uint64_t waiterWaitId = 0;
    // No handle refers to the task any more: its failure is reported when it ends.
    bool detached = false;
    // Someone awaited the end or read the result.
    bool observed = false;

    // The event this task's own coroutine is suspended on (0: none), and whether its wake is queued.
    uint64_t waitId = 0;
    bool wakeQueued = false;

    // Links in the scheduler's list of live frames.
    TaskStateBase* prevLive = nullptr;
    TaskStateBase* nextLive = nullptr;
    bool live = false;

    // The lifetime the task belongs to (its owner's destroy token); none for a task nobody owns. Once it
    // is cancelled, the await the task is suspended on and every later one end as cancelled.
    CancellationToken owner;
    // Wakes the task's pending event wait when the owner goes; polled waits read the owner themselves.
    CancellationRegistration ownerWake;
    // The task this one awaits now, so that an owner bound later reaches the await that is pending.
    std::weak_ptr<TaskStateBase> awaiting;

    bool OwnerGone() const { return owner.IsCancellationRequested(); }
};

// Binds the task, and the chain of tasks it awaits now, to the owner; a task of the chain that has an
// owner of its own keeps it, with the rest of the chain below it.
void BindOwner(const std::shared_ptr<TaskStateBase>& state, const CancellationToken& owner);

// Ends an await as cancelled when its task's owner has gone. Null: an await that never suspended.
inline void ThrowIfOwnerGone(const TaskStateBase* state) {
    if (state && state->OwnerGone()) throw OperationCanceledException();
}

// A task suspended on an event that many tasks may await (a completion source's result, a tween's end).
struct EventWaiter {
    std::shared_ptr<TaskStateBase> task;
    uint64_t waitId = 0;
};

// Wakes every task waiting on the event, once each, and empties the list.
void WakeAll(std::vector<EventWaiter>& waiters);

// One awaiter's side of such a wait: it joins the event's waiters when it suspends, and a cancelled token
// wakes it early. On resumption it leaves the list and stops answering the token.
class EventWait {
public:
    // False, joining nothing, when the task's owner has gone already: the await then ends at once.
    bool Suspend(std::shared_ptr<TaskStateBase> self, std::vector<EventWaiter>& waiters,
                 const CancellationToken& token);
    // Throws as cancelled when the task's owner has gone meanwhile.
    void Resume(std::vector<EventWaiter>& waiters);

private:
    CancellationRegistration _registration;
    std::shared_ptr<TaskStateBase> _self;
};

void SetTaskError(TaskStateBase& state, std::exception_ptr error);
// Called from a task's final suspension once its frame is gone; returns the coroutine to run next.
std::coroutine_handle<> FinishTask(std::shared_ptr<TaskStateBase> state);
// A handle lets go of its task: a failure nobody read is reported now, or when the task ends.
void ReleaseTask(TaskStateBase& state);

}  // namespace detail

// Resumes suspended task coroutines from the frame loop, on the main thread: in the task phase (after
// update), except end-of-frame waits, which resume in the end-of-frame phase. It owns every live task
// frame, so that a task nobody holds keeps running until it ends; an engine reset destroys every
// pending frame without resuming it. Waits of one kind resume in the order they began.
class TaskScheduler {
public:
    static TaskScheduler& Instance();

    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Polled waits of the task whose coroutine is suspended. The coroutine is resumed when the condition
    // holds, the token is cancelled or the task's owner has gone.
    void WaitNextFrame(detail::TaskStateBase& task, CancellationToken token);
    void WaitDelay(detail::TaskStateBase& task, CancellationToken token, double seconds, bool realtime);
    // The predicate is tested in each task phase, never once the token or the owner is cancelled; an
    // exception from it is stored in *error.
    void WaitUntil(detail::TaskStateBase& task, CancellationToken token, std::function<bool()> predicate,
                   std::exception_ptr* error);
    void WaitEndOfFrame(detail::TaskStateBase& task, CancellationToken token);

    // Event waits: the task suspends under a fresh id; Wake with that id queues its resumption for the
    // next task phase (the current one when it is running). Stale ids and ended frames are ignored.
    uint64_t BeginEventWait(detail::TaskStateBase& state);
    void Wake(const std::shared_ptr<detail::TaskStateBase>& state, uint64_t waitId);

    void Register(detail::TaskStateBase& state);
    void Unregister(detail::TaskStateBase& state);
    // Task coroutines alive now (suspended, or running).
    size_t LiveTaskCount() const { return _liveCount; }

    // Destroys every live frame without resuming it and forgets every wait.
    void DestroyAll();

private:
    // A polled wait refers to its task's state, which its suspended coroutine keeps alive.
    struct FrameWait {
        detail::TaskStateBase* task = nullptr;
        CancellationToken token;
        int64_t frameCount = 0;
        bool Cancelled() const { return token.IsCancellationRequested() || task->OwnerGone(); }
    };
    struct DelayWait {
        detail::TaskStateBase* task = nullptr;
        CancellationToken token;
        double deadline = 0;
        bool realtime = false;
        bool Cancelled() const { return token.IsCancellationRequested() || task->OwnerGone(); }
    };
    struct UntilWait {
        detail::TaskStateBase* task = nullptr;
        CancellationToken token;
        std::function<bool()> predicate;
        std::exception_ptr* error = nullptr;
        bool Cancelled() const { return token.IsCancellationRequested() || task->OwnerGone(); }
    };
    struct Wakeup {
        std::shared_ptr<detail::TaskStateBase> state;
        uint64_t waitId = 0;
    };
    template <class Wait>
    struct WaitList {
        std::vector<Wait> waiting;
        std::vector<Wait> scanning;
        std::vector<Wait> kept;
    };

    TaskScheduler();
    ~TaskScheduler();

    void RunTaskPhase();
    void RunEndOfFramePhase();
    void DrainWakeups();
    template <class Wait, class Ready>
    void Scan(WaitList<Wait>& list, Ready ready);

    WaitList<FrameWait> _nextFrame;
    WaitList<DelayWait> _delays;
    WaitList<UntilWait> _until;
    WaitList<FrameWait> _endOfFrame;
    std::vector<Wakeup> _wakeups;
    std::vector<Wakeup> _wakeupBatch;
    uint64_t _nextWaitId = 1;

    detail::TaskStateBase* _liveHead = nullptr;
    size_t _liveCount = 0;
};

}  // namespace engine
