/*
 * Sends a progress rate to an image and then to the subscribers, and can animate it frame by
 * frame. The other methods that change the progress go through SetProgress(float), so values are
 * published even without an image.
 */
#include "app/toolkit/ProgressBar.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/task/Awaitables.h"

void ProgressBar::OnValidate() {
    if (_progressBar) _progressBar->SetColor(UIConstant::GetUIColor(_color));
}

void ProgressBar::SetProgress(float rate) {
    if (_progressBar) _progressBar->SetFillAmount(rate);
    _onValueChanged.OnNext(rate);
}

void ProgressBar::SetProgress(float current, float max) {
    SetProgress(max == 0 ? 0.0f : current / max);
}

engine::Task<void> ProgressBar::ProgressAnimationAsync(float from, float to, float duration,
                                                       engine::CancellationToken token) {
    SetProgress(from);
    to = std::min(to, 1.0f);
    float span = to - from;
    float time = 0;
    while (time < duration) {
        co_await engine::NextFrame(token);
        time += engine::Engine::Instance().GetTime().DeltaTime();
        // The last step may overshoot: 0.51 s of a 0.5 s run from 0 gives 1.02. The closing call
        // then sets the exact end.
        SetProgress(from + span * time / duration);
    }
    SetProgress(to);
}

void ProgressBar::ProgressFromTo(float from, float to, float duration) {
    ProgressAnimationAsync(from, to, duration, DestroyCancellationToken()).Forget();
}
