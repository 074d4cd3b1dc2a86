/*
 * Resumes suspended coroutines from two points of the engine's frame, the task phase and the
 * end-of-frame phase. Frame, delay and predicate waits sit in lists that each phase scans, while
 * waits on a task or a source carry a wait id and are resumed through a queue of wakes. Unfinished
 * tasks are also linked in a list of live tasks, so a reset can destroy their frames. Failures
 * that nobody read go to a replaceable reporter.
 */
#include "engine/task/TaskScheduler.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Keeps scaled delays that divide the frame delta from being a frame late to rounding.
constexpr double kTimeTolerance = 1e-6;

// An exception_ptr cannot be inspected directly, so it is rethrown to find its type. The pointer
// must not be null; ReportUnobservedException returns early in that case.
void LogUnobserved(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("unobserved task exception: ") + e.what());
    } catch (...) {
        Log::Error("unobserved task exception of unknown type");
    }
}

UnobservedExceptionReporter& Reporter() {
    static UnobservedExceptionReporter reporter = LogUnobserved;
    return reporter;
}

}  // namespace

void SetUnobservedExceptionReporter(UnobservedExceptionReporter reporter) {
    // The scheduler's reset hook puts the default back, so one test's reporter never reaches the next.
    TaskScheduler::Instance();
    // An empty reporter selects the default, so Reporter() always holds something callable.
    Reporter() = reporter ? std::move(reporter) : UnobservedExceptionReporter(LogUnobserved);
}

void ReportUnobservedException(std::exception_ptr error) {
    if (!error) return;
    try {
        Reporter()(error);
    } catch (...) {
        // A throwing reporter must not let its exception out: FinishTask reaches this from a
        // noexcept await_suspend, where an escaping exception would terminate the program. What
        // the reporter threw is logged instead.
        LogUnobserved(std::current_exception());
    }
}

namespace detail {

void SetTaskError(TaskStateBase& state, std::exception_ptr error) {
    state.error = error;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        state.status = TaskStatus::Canceled;
    } catch (...) {
        state.status = TaskStatus::Faulted;
    }
}

// Returns the coroutine to run next. A waiter still in the wait that this task was to end is
// resumed directly, without going through the wake queue; otherwise the noop handle gives control
// back to whoever resumed the finished task. The task's own frame is already destroyed here, so
// only the shared state may be used.
std::coroutine_handle<> FinishTask(std::shared_ptr<TaskStateBase> state) {
    if (auto waiter = std::move(state->waiter)) {
        // A waiter whose wait was cancelled meanwhile is resumed by its queued wake instead.
        if (waiter->frame && waiter->waitId == state->waiterWaitId && !waiter->wakeQueued) {
            // 0 means that no event wait is pending. A token or owner callback that still holds
            // the old id no longer matches and is dropped by Wake.
            waiter->waitId = 0;
            return waiter->frame;
        }
    }
    // While a handle still exists the failure can yet be read, so nothing is reported here;
    // ReleaseTask does it when the handle goes. The observed flag keeps the two places from
    // reporting the same failure twice.
    if (state->detached && state->status == TaskStatus::Faulted && !state->observed) {
        state->observed = true;
        ReportUnobservedException(state->error);
    }
    return std::noop_coroutine();
}

void ReleaseTask(TaskStateBase& state) {
    state.detached = true;
    if (state.status == TaskStatus::Faulted && !state.observed) {
        state.observed = true;
        ReportUnobservedException(state.error);
    }
}

void WakeAll(std::vector<EventWaiter>& waiters) {
    // Wake only queues the resumptions, so nothing joins the list while it is walked.
    for (auto& waiter : waiters) TaskScheduler::Instance().Wake(waiter.task, waiter.waitId);
    waiters.clear();
}

void BindOwner(const std::shared_ptr<TaskStateBase>& state, const CancellationToken& owner) {
    if (!owner.CanBeCanceled()) return;
    // The whole chain takes the owner before any wake is registered, so that a wake that runs at once
    // (on an owner already gone) sees which of the awaited tasks go with it.
    std::vector<std::shared_ptr<TaskStateBase>> bound;
    for (std::shared_ptr<TaskStateBase> task = state; task; task = task->awaiting.lock()) {
        // An owner already set is kept, and the walk ends there. If A awaits B and B awaits C, and
        // B has an owner, only A is bound and C is left as it is.
        if (task->owner.CanBeCanceled()) break;
        task->owner = owner;
        bound.push_back(task);
    }
    for (const std::shared_ptr<TaskStateBase>& task : bound) {
        // The callback holds a weak pointer, so being registered with a long-lived owner does not
        // by itself keep the state of an ended task in memory.
        task->ownerWake = owner.Register([weak = std::weak_ptr<TaskStateBase>(task)] {
            std::shared_ptr<TaskStateBase> woken = weak.lock();
            // A task waiting for a frame, a delay or a predicate has no wait id; the list scans
            // notice its cancellation instead.
            if (!woken || woken->waitId == 0) return;
            // A task it awaits that goes with the same owner ends first and wakes it as it ends, so
            // that nothing of the awaiting frame (locals the awaited task may hold) is gone before it.
            std::shared_ptr<TaskStateBase> awaited = woken->awaiting.lock();
            if (awaited && awaited->status == TaskStatus::Running && awaited->OwnerGone()) return;
            TaskScheduler::Instance().Wake(woken, woken->waitId);
        });
    }
}

bool EventWait::Suspend(std::shared_ptr<TaskStateBase> self, std::vector<EventWaiter>& waiters,
                        const CancellationToken& token) {
    // Returning false makes the coroutine go straight on to await_resume. _self is stored first so
    // that Resume can find the owner gone and throw.
    if (self->OwnerGone()) {
        _self = std::move(self);
        return false;
    }
    uint64_t id = TaskScheduler::Instance().BeginEventWait(*self);
    waiters.push_back({self, id});
    if (token.CanBeCanceled()) {
        // The callback only queues a wake. Even if it runs during this call, the coroutine is not
        // resumed in the middle of suspending.
        _registration = token.Register([self, id] { TaskScheduler::Instance().Wake(self, id); });
    }
    _self = std::move(self);
    return true;
}

void EventWait::Resume(std::vector<EventWaiter>& waiters) {
    _registration.Dispose();
    // A wait ended by its token still has its entry in the source's list, which is removed here.
    // _self is empty when the await was ready and Suspend was not called.
    if (_self) std::erase_if(waiters, [this](const EventWaiter& waiter) { return waiter.task == _self; });
    ThrowIfOwnerGone(_self.get());
}

}  // namespace detail

TaskScheduler& TaskScheduler::Instance() {
    static TaskScheduler instance;
    return instance;
}

TaskScheduler::TaskScheduler() {
    Engine& engine = Engine::Instance();
    engine.InstallSystem(FrameSystem::TaskResume, [this] { RunTaskPhase(); });
    engine.InstallSystem(FrameSystem::TaskEndOfFrame, [this] { RunEndOfFramePhase(); });
    // Frames are destroyed before the default reporter returns, because destroying a frame can
    // drop task handles whose unread failures are still reported to the current one.
    engine.AddResetHook([this] {
        DestroyAll();
        SetUnobservedExceptionReporter(nullptr);
    });
}

TaskScheduler::~TaskScheduler() {
    DestroyAll();
}

void TaskScheduler::WaitNextFrame(detail::TaskStateBase& task, CancellationToken token) {
    _nextFrame.waiting.push_back(
        FrameWait{&task, std::move(token), Engine::Instance().GetTime().FrameCount()});
}

void TaskScheduler::WaitDelay(detail::TaskStateBase& task, CancellationToken token, double seconds,
                              bool realtime) {
    Time& time = Engine::Instance().GetTime();
    double now = realtime ? time.UnscaledTime() : time.ScaledTime();
    // The deadline is absolute on the chosen clock: at 2.0 s a delay of 0.5 gives 2.5. A delay of
    // zero or less is due at the next scan of the list.
    _delays.waiting.push_back(DelayWait{&task, std::move(token), now + seconds, realtime});
}

void TaskScheduler::WaitUntil(detail::TaskStateBase& task, CancellationToken token,
                              std::function<bool()> predicate, std::exception_ptr* error) {
    // The error pointer leads into the awaiter, which lives in the suspended coroutine's frame and
    // so stays valid until that frame resumes or is destroyed.
    _until.waiting.push_back(UntilWait{&task, std::move(token), std::move(predicate), error});
}

void TaskScheduler::WaitEndOfFrame(detail::TaskStateBase& task, CancellationToken token) {
    // The 0 is a filler: the end-of-frame scan resumes every entry without reading the frame
    // count.
    _endOfFrame.waiting.push_back(FrameWait{&task, std::move(token), 0});
}

// Each event wait gets a new id, so a wake meant for an earlier wait of the same task cannot end
// this one.
uint64_t TaskScheduler::BeginEventWait(detail::TaskStateBase& state) {
    state.waitId = _nextWaitId++;
    state.wakeQueued = false;
    return state.waitId;
}

void TaskScheduler::Wake(const std::shared_ptr<detail::TaskStateBase>& state, uint64_t waitId) {
    // Ignores ended tasks, outdated waits and repeated wakes. When a token and a result both wake
    // one wait, a single entry is queued and the coroutine resumes once.
    if (!state || !state->frame || state->waitId != waitId || state->wakeQueued) return;
    state->wakeQueued = true;
    _wakeups.push_back(Wakeup{state, waitId});
}

void TaskScheduler::Register(detail::TaskStateBase& state) {
    if (state.live) return;
    state.live = true;
    state.prevLive = nullptr;
    state.nextLive = _liveHead;
    if (_liveHead) _liveHead->prevLive = &state;
    _liveHead = &state;
    ++_liveCount;
}

void TaskScheduler::Unregister(detail::TaskStateBase& state) {
    // Repeated calls do nothing, since a task can be removed at its end, by its promise's
    // destructor or by DestroyAll.
    if (!state.live) return;
    state.live = false;
    if (state.prevLive) {
        state.prevLive->nextLive = state.nextLive;
    } else {
        _liveHead = state.nextLive;
    }
    if (state.nextLive) state.nextLive->prevLive = state.prevLive;
    state.prevLive = state.nextLive = nullptr;
    --_liveCount;
}

void TaskScheduler::DestroyAll() {
    // Destructors of a frame's locals may start tasks of their own; those go too.
    while (_liveHead) {
        detail::TaskStateBase& state = *_liveHead;
        Unregister(state);
        // The handle is cleared before the frame is destroyed, so that the promise's destructor
        // does not treat the task as live. The loop rereads the head each time because that
        // destruction can change the list.
        std::coroutine_handle<> frame = std::exchange(state.frame, nullptr);
        if (frame) frame.destroy();
    }
    for (auto* list : {&_nextFrame, &_endOfFrame}) {
        list->waiting.clear();
        list->scanning.clear();
        list->kept.clear();
    }
    _delays = {};
    _until = {};
    _wakeups.clear();
    _wakeupBatch.clear();
}

// Resumes the entries that are ready and keeps the others in order, ahead of waits added
// meanwhile. With A, B and C waiting, if only B is ready and waits again as D, the list becomes A,
// C, D.
template <class Wait, class Ready>
void TaskScheduler::Scan(WaitList<Wait>& list, Ready ready) {
    if (list.waiting.empty()) return;
    // Coroutines resumed here that wait again land in `waiting`, for a later phase.
    list.scanning.swap(list.waiting);
    for (Wait& wait : list.scanning) {
        if (ready(wait)) {
            wait.task->frame.resume();
        } else {
            list.kept.push_back(std::move(wait));
        }
    }
    list.scanning.clear();
    if (!list.kept.empty()) {
        for (Wait& wait : list.waiting) list.kept.push_back(std::move(wait));
        list.waiting.swap(list.kept);
        list.kept.clear();
    }
}

void TaskScheduler::RunTaskPhase() {
    Time& time = Engine::Instance().GetTime();
    const int64_t frameCount = time.FrameCount();
    const double scaledNow = time.ScaledTime();
    const double realNow = time.UnscaledTime();

    // The order of steps decides what can still happen in this frame. A task resumed by the
    // next-frame scan that then calls WaitUntil has its predicate tested in this same phase,
    // because that list is scanned later.
    DrainWakeups();
    Scan(_nextFrame,
         [frameCount](const FrameWait& wait) { return wait.frameCount < frameCount || wait.Cancelled(); });
    Scan(_delays, [scaledNow, realNow](const DelayWait& wait) {
        double now = wait.realtime ? realNow : scaledNow;
        // With a deadline of 0.5, a clock at 0.4999999 counts as due, where a plain comparison
        // would wait one more frame.
        return now + kTimeTolerance >= wait.deadline || wait.Cancelled();
    });
    Scan(_until, [](UntilWait& wait) {
        // The token and the owner first: a predicate may read an object that is already gone.
        if (wait.Cancelled()) return true;
        // An exception leaving this lambda would break off the scan with entries still unhandled.
        // It is stored for the awaiter, and true resumes the coroutine to receive it.
        try {
            return wait.predicate();
        } catch (...) {
            *wait.error = std::current_exception();
            return true;
        }
    });
    // Runs wakes queued by the coroutines resumed above, so a result set by a task reaches its
    // awaiter in the same phase.
    DrainWakeups();
}

void TaskScheduler::RunEndOfFramePhase() {
    // Needs no cancellation test: every entry resumes, and the awaiter throws if its token is
    // cancelled. Wakes queued from here wait for the next task phase.
    Scan(_endOfFrame, [](const FrameWait&) { return true; });
}

void TaskScheduler::DrainWakeups() {
    while (!_wakeups.empty()) {
        // Resumed coroutines may queue more wakes, which go into the other vector and leave this
        // loop's iteration valid; the outer loop then takes them in turn.
        _wakeupBatch.swap(_wakeups);
        for (Wakeup& wakeup : _wakeupBatch) {
            detail::TaskStateBase& state = *wakeup.state;
            if (!state.frame || state.waitId != wakeup.waitId) continue;
            state.wakeQueued = false;
            // Both fields are reset before resume, because the coroutine may begin a new event
            // wait at once and a later reset would erase that wait's id.
            state.waitId = 0;
            state.frame.resume();
        }
        _wakeupBatch.clear();
    }
}

}  // namespace engine
