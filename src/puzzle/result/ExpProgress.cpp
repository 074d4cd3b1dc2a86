/*
 * Drives a progress bar and its labels on the result screen. Init connects the bar's value event
 * to the percentage label; without it, changes of the bar do not reach that label. AnimationAsync
 * sets the starting value, shows the gain if asked to, and fills the bar while a sound plays.
 */
#include "puzzle/result/ExpProgress.h"

#include "engine/core/GameObject.h"
#include "puzzle/result/ResultFade.h"
#include "store/SaturatingCount.h"

namespace {

constexpr float FullBarSeconds = 1.5f;

}  // namespace

engine::Tween ExpProgress::DoFadeIn(float duration) {
    engine::CanvasGroup* group = _parts.canvasGroup.Get();
    if (!group) return engine::Tween();
    group->SetAlpha(0);
    return puzzle::FadeTo(*group, 1, duration);
}

void ExpProgress::Init(const std::string& title) {
    // Init may run again with another title; the flag keeps the handler from being subscribed
    // twice.
    if (ProgressBar* bar = _parts.progress.Get(); bar && !_subscribed) {
        _subscribed = true;
        Subscribe(bar->OnValueChanged(), [this](float rate) { ProgressValueChanged(rate); });
    }
    if (engine::Text* name = _parts.name.Get()) name->SetText(title);
    if (engine::Text* plus = _parts.plus.Get()) plus->GetGameObject().SetActive(false);
}

void ExpProgress::SetMax() {
    if (ProgressBar* bar = _parts.progress.Get()) bar->GetGameObject().SetActive(false);
    if (engine::Text* percent = _parts.percent.Get()) percent->SetText(MaxText);
}

void ExpProgress::SetProgress(int32_t current, int32_t max) {
    if (ProgressBar* bar = _parts.progress.Get())
        bar->SetProgress(static_cast<float>(current), static_cast<float>(max));
}

engine::Task<void> ExpProgress::AnimationAsync(int32_t current, int32_t max, int32_t progress,
                                               engine::CancellationToken token) {
    SetProgress(current, max);
    if (engine::Text* plus = _parts.plus.Get(); plus && _showPlus) {
        plus->GetGameObject().SetActive(true);
        plus->SetText("+" + std::to_string(progress));
        puzzle::FadeTo(*plus, 1, 0.5f);
    }
    if (engine::AudioSource* se = _parts.se.Get()) se->Play();
    // A level of no span shows an empty bar, as SetProgress does, and fills nothing.
    const float from = max == 0 ? 0.0f : static_cast<float>(current) / static_cast<float>(max);
    // The sum stops at the integer limit instead of overflowing. With current 30, max 100 and
    // progress 20 the bar runs from 0.3 to 0.5 in 0.2 * 1.5 = 0.3 s.
    const float to =
        max == 0 ? 0.0f
                 : static_cast<float>(store::SaturatingAdd(current, progress)) / static_cast<float>(max);
    if (ProgressBar* bar = _parts.progress.Get())
        co_await bar->ProgressAnimationAsync(from, to, (to - from) * FullBarSeconds, token);
    if (engine::AudioSource* se = _parts.se.Get()) se->Stop();
}

void ExpProgress::ProgressValueChanged(float rate) {
    // The cast also keeps a rate too large for an integer within its limits.
    if (engine::Text* percent = _parts.percent.Get())
        percent->SetText(std::to_string(store::SaturatingCast<int32_t>(rate * 100.0f)) + "%");
}
