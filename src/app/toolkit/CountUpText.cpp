/*
 * Runs a label's count as a cancellable coroutine. UpdateValue either shows the value directly or
 * replaces the running count with a new CountUp task, and both paths write through Show, so that
 * _currentInt and the label change together. A count is running for as long as _countupRoutine is
 * set.
 */
#include "app/toolkit/CountUpText.h"

#include "app/text/NumberFormat.h"
#include "engine/core/GameObject.h"
#include "engine/task/Awaitables.h"
#include "store/SaturatingCount.h"

void CountUpText::Awake() {
    _text = GetGameObject().GetComponent<engine::Text>();
}

void CountUpText::Show(int32_t value) {
    _currentInt = value;
    if (_text) _text->SetText(Nimbel::NumberFormat::Decimal(value));
}

void CountUpText::UpdateValue(int32_t val, bool animate) {
    if (animate && _countDuration > 0 && GetGameObject().ActiveInHierarchy()) {
        StopCounting();
        _countupRoutine = std::make_unique<engine::CancellationSource>(
            engine::CancellationSource::CreateLinked({DestroyCancellationToken()}));
        CountUp(val, _countupRoutine->Token()).Forget();
        return;
    }
    Show(val);
}

void CountUpText::StopCounting() {
    if (!_countupRoutine) return;
    if (_countupSe) _countupSe->Stop();
    _countupRoutine->Cancel();
    _countupRoutine.reset();
}

engine::Task<void> CountUpText::CountUp(int32_t target, engine::CancellationToken token) {
    // Counting down is silent.
    if (_currentInt < target && _countupSe) _countupSe->Play();
    // Kept apart because Show overwrites _currentInt at each step.
    int32_t initial = _currentInt;
    float elapsed = 0;
    while (elapsed < _countDuration) {
        // The span of two counts at the ends of the integers is wider than an int.
        const auto span = static_cast<float>(static_cast<int64_t>(target) - initial);
        // From 100 to 1200 over 0.75 s, the second step has elapsed = 0.035 and gives 100 + 1100 *
        // 0.035 / 0.75 = 151.3, shown as 151.
        Show(store::SaturatingCast<int32_t>(static_cast<float>(initial) + span * elapsed / _countDuration));
        elapsed += Interval;
        co_await engine::Delay(Interval, token);
    }
    Show(target);
    _countupRoutine.reset();
    if (_countupSe) _countupSe->Stop();
}
