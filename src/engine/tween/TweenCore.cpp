#include "engine/tween/TweenCore.h"

#include <cmath>

namespace engine::detail {

namespace {
// Frame deltas summed in floating point land a hair short of round durations.
constexpr double kTolerance = 1e-6;
}  // namespace

void TweenCore::Begin() {
    if (_begun) return;
    _begun = true;
    OnBegin();
}

void TweenCore::GoTo(double position) {
    if (state != State::Playing) return;
    advanced = true;
    double local = position - delay;
    if (local < -kTolerance) return;
    if (local < 0) local = 0;
    Begin();
    if (state != State::Playing) return;
    double duration = Duration();
    if (duration <= kTolerance) {
        // Nothing to play over time: straight to the end, whatever the loops.
        Evaluate(PassEnd(IsInfinite() ? 0 : Passes() - 1));
        Finish();
        return;
    }
    if (!IsInfinite() && local >= duration * Passes() - kTolerance) {
        _pass = Passes() - 1;
        Evaluate(PassEnd(_pass));
        Finish();
        return;
    }
    _pass = static_cast<int64_t>(std::floor(local / duration));
    double within = (local - static_cast<double>(_pass) * duration) / duration;
    if (within > 1) within = 1;
    if (loopType == LoopType::Yoyo && _pass % 2 == 1) within = 1 - within;
    Evaluate(within);
}

void TweenCore::Kill(bool complete) {
    if (state != State::Playing) return;
    if (complete) {
        Begin();
        if (state != State::Playing) return;
        // A tween without end completes at the end of its current pass.
        Evaluate(PassEnd(IsInfinite() ? _pass : Passes() - 1));
        Finish();
        return;
    }
    state = State::Killed;
    OnKilled();
    WakeAll(waiters);
}

void TweenCore::Finish() {
    if (state != State::Playing) return;
    state = State::Completed;
    WakeAll(waiters);
    if (onComplete) onComplete();
}

}  // namespace engine::detail
