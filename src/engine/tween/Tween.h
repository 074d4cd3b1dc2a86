#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/CancellationToken.h"
#include "engine/task/Task.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

namespace detail {

// Awaits a tween's end. A tween that is killed without completing ends the await as cancelled
// (OperationCanceledException): the code after it would otherwise run on a value that never arrived.
class TweenAwaiter {
public:
    TweenAwaiter(std::shared_ptr<TweenCore> core, CancellationToken token)
        : _core(std::move(core)), _token(std::move(token)) {}

    bool await_ready() const { return _token.IsCancellationRequested() || !_core->IsActive(); }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> frame) {
        return _wait.Suspend(frame.promise().StateBase(), _core->waiters, _token);
    }
    void await_resume();

private:
    std::shared_ptr<TweenCore> _core;
    CancellationToken _token;
    EventWait _wait;
};

}  // namespace detail

// A handle to a tween: a value (float, Vector2, Vector3 or Color) moved over a duration along an ease
// curve (OutQuad unless set), handed to an update callback once in every frame's animation phase while
// it runs. A tween is started by its creation and first moves in the animation phase of that frame (of
// the next one when made during that phase), by that frame's delta. Settings are made on the handle
// before then. Handles are cheap to copy and share the tween; an empty handle is inactive.
class Tween {
public:
    Tween() = default;

    template <class T>
    static Tween FromTo(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> onUpdate) {
        return Start(
            std::make_shared<detail::ValueTween<T>>(nullptr, from, to, duration, std::move(onUpdate)));
    }
    // Starts from whatever the getter reads when the tween begins (after its delay, or when its
    // sequence reaches it), so tweens in a sequence can carry on from one another.
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T to, float duration) {
        return Start(
            std::make_shared<detail::ValueTween<T>>(std::move(getter), T{}, to, duration, std::move(setter)));
    }

    Tween& SetEase(EaseFunction ease);
    Tween& SetDelay(float seconds);
    // count < 0 plays without end; 0 and 1 play once. Not for sequences.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Moves by the unscaled real delta instead of the scaled game delta.
    Tween& SetUnscaledTime(bool unscaled = true);
    // Any identity (usually the object the tween moves) that KillAll finds it by.
    Tween& SetTarget(const void* target);
    // Runs once when the tween reaches its end, or is killed with complete.
    Tween& OnComplete(std::function<void()> callback);

    // Running, or waiting out its delay.
    bool IsActive() const { return _core && _core->IsActive(); }
    // Stops it without the completion; with complete, it first takes its end value and completes.
    void Kill(bool complete = false);
    // Kills every tween (sequences' members too) made with that target; returns how many.
    static int KillAll(const void* target, bool complete = false);

    detail::TweenAwaiter operator co_await() const { return detail::TweenAwaiter(Core(), {}); }
    detail::TweenAwaiter WithCancellation(CancellationToken token) const {
        return detail::TweenAwaiter(Core(), std::move(token));
    }
    // A task that ends with the tween: succeeded when it completes, cancelled when it is killed.
    Task<void> AsTask(CancellationToken token = {}) const;

protected:
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}
    static Tween Start(std::shared_ptr<detail::TweenCore> core);
    const std::shared_ptr<detail::TweenCore>& Core() const;

    std::shared_ptr<detail::TweenCore> _core;

    friend class Sequence;
};

}  // namespace engine
