#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,  // each pass runs from the start value to the end value
    Yoyo,     // passes alternate direction
};

namespace detail {

// The state of one tween or sequence, shared by its handles, the tween manager and its sequence.
class TweenCore {
public:
    enum class State { Playing, Completed, Killed };

    virtual ~TweenCore() = default;

    EaseFunction ease = Ease::OutQuad;
    double delay = 0;
    // Passes to play; below 0, without end.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaledTime = false;
    const void* target = nullptr;
    std::function<void()> onComplete;

    State state = State::Playing;
    // Moved at least once, by the tween manager or by its sequence.
    bool advanced = false;
    // Played by a sequence rather than by the manager.
    bool owned = false;
    // Seconds the manager has moved it, its delay included.
    double elapsed = 0;
    std::vector<EventWaiter> waiters;

    bool IsActive() const { return state == State::Playing; }
    // Seconds of one pass.
    virtual double Duration() const = 0;
    virtual bool IsSequence() const { return false; }
    bool IsInfinite() const { return loops < 0; }
    // Delay and every pass; only for a tween that ends.
    double TotalDuration() const { return delay + Duration() * Passes(); }

    // Moves to `position` seconds since the tween was started, its delay included: one update when it
    // is past its delay, and the completion when it has reached its end.
    void GoTo(double position);
    // Stops the tween. With complete, it first takes its end value and runs its completion.
    void Kill(bool complete);

protected:
    // Runs once, when the delay is over; a tween that starts from the current value reads it here.
    virtual void OnBegin() {}
    // Applies a progress in [0, 1] of the current pass, its direction already applied.
    virtual void Evaluate(double progress) = 0;
    virtual void OnKilled() {}

private:
    int Passes() const { return loops < 1 ? 1 : loops; }
    double PassEnd(int64_t pass) const { return loopType == LoopType::Yoyo && pass % 2 == 1 ? 0.0 : 1.0; }
    void Begin();
    void Finish();

    bool _begun = false;
    int64_t _pass = 0;
};

inline float Lerp(float a, float b, float t) {
    return a * (1 - t) + b * t;
}
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// A value moved from a start to an end value, handed to a setter at every update.
template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, T from, T to, double duration, std::function<void(T)> setter)
        : _getter(std::move(getter)), _from(from), _to(to), _duration(duration), _setter(std::move(setter)) {}

    double Duration() const override { return _duration; }

protected:
    void OnBegin() override {
        if (_getter) _from = _getter();
    }
    void Evaluate(double progress) override {
        float t = static_cast<float>(progress);
        _setter(Lerp(_from, _to, ease ? ease(t) : t));
    }

private:
    std::function<T()> _getter;
    T _from;
    T _to;
    double _duration;
    std::function<void(T)> _setter;
};

}  // namespace detail
}  // namespace engine
