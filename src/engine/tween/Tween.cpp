/*
 * Backs the tween handle: setters write straight to the core that all copies of a handle share,
 * and Start gives the manager a reference too, so a tween plays on when its handle is dropped.
 * Setters reach the core through Core and throw on an empty handle, while Kill does nothing on
 * one.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <stdexcept>

#include "engine/task/TaskScheduler.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace detail {

void TweenAwaiter::await_resume() {
    _wait.Resume(_core->waiters);
    // Checked before the tween's state, so a cancelled token ends the await as cancelled even when
    // the tween completed.
    _token.ThrowIfCancellationRequested();
    if (_core->state == TweenCore::State::Killed) throw OperationCanceledException();
}

}  // namespace detail

namespace {
// Both parameters are taken by value so that the coroutine frame owns them while it is suspended.
Task<void> AwaitTween(Tween tween, CancellationToken token) {
    co_await tween.WithCancellation(std::move(token));
}
}  // namespace

Tween Tween::Start(std::shared_ptr<detail::TweenCore> core) {
    TweenManager::Instance().Add(core);
    return Tween(std::move(core));
}

const std::shared_ptr<detail::TweenCore>& Tween::Core() const {
    if (!_core) throw std::logic_error("empty tween handle");
    return _core;
}

Tween& Tween::SetEase(EaseFunction ease) {
    Core()->ease = std::move(ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    Core()->delay = seconds;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (Core()->IsSequence()) throw std::logic_error("a sequence plays once");
    _core->loops = count;
    _core->loopType = type;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    Core()->unscaledTime = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    Core()->target = target;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    Core()->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (_core) _core->Kill(complete);
}

int Tween::KillAll(const void* target, bool complete) {
    return TweenManager::Instance().KillAll(target, complete);
}

Task<void> Tween::AsTask(CancellationToken token) const {
    // Core throws here for an empty handle, before any task is made.
    return AwaitTween(Tween(Core()), std::move(token));
}

}  // namespace engine
