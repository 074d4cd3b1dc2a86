/*
 * Shows the text or picture of one slot and swaps it only after the slot's hide animation has
 * ended. A replacement cancels the one before it, then a coroutine fires the hide trigger, waits
 * for the animator and writes the new content, so an outdated replacement cannot overwrite a newer
 * one. The suggestion group is faded by a tween of its own, independent of that sequence. Parts
 * are looked up and tested at each use, so a slot without one of them skips that step.
 */
#include "puzzle/scene/PuzzleSubject.h"

#include "app/stack/WaitUntilAnimationFinished.h"
#include "app/widgets/IconExtension.h"
#include "engine/core/GameObject.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

const std::int32_t PuzzleSubject::HideFlag = engine::Animator::StringToHash("Hide");

void PuzzleSubject::Awake() {
    _animator = GetGameObject().GetComponent<engine::Animator>();
    // Measured before the first picture is set, because SetImage fits the image into this box and
    // a later measurement could return the fitted size.
    if (auto* image = _parts.image.Get()) _preferredSize = image->GetRectTransform().Size();
}

void PuzzleSubject::OnDestroy() {
    // Ends a replacement that is still waiting, so that it does not write to a slot that is going
    // away.
    Cancel();
}

engine::Observable<engine::Unit> PuzzleSubject::OnClickSuggestion() const {
    auto* button = _parts.suggestionButton.Get();
    return button ? button->OnClick() : engine::Observable<engine::Unit>();
}

void PuzzleSubject::SetIsText(bool isText) {
    if (auto* label = _parts.label.Get()) label->GetGameObject().SetActive(isText);
    if (auto* image = _parts.image.Get()) image->GetGameObject().SetActive(!isText);
}

void PuzzleSubject::SetText(const std::string& text) {
    auto* label = _parts.label.Get();
    if (!label) return;
    label->SetText(text);
    label->SetFontSize(text.find('\n') != std::string::npos ? _parts.fontSizeMultiLine
                                                            : _parts.fontSizeSingle);
}

void PuzzleSubject::SetImage(std::shared_ptr<const engine::Sprite> sprite) {
    auto* image = _parts.image.Get();
    if (!image) return;
    // This also decides visibility, so a picture set on a slot in text mode turns the image on
    // again.
    image->GetGameObject().SetActive(sprite != nullptr);
    image->SetSprite(sprite);
    IconExtension::SetPreferredSize(*image, _preferredSize);
}

// The old source is cancelled before the new one is made, so at most one live token exists per
// slot.
engine::CancellationToken PuzzleSubject::NewReplacement() {
    Cancel();
    _cancellationTokenSource.emplace();
    return _cancellationTokenSource->Token();
}

void PuzzleSubject::ReplaceText(std::string text) {
    // The coroutine takes the text by value and so keeps it across the frames it waits; nobody
    // awaits the result.
    HideAndReplaceText(std::move(text), NewReplacement()).Forget();
}

void PuzzleSubject::ReplaceImage(std::shared_ptr<const engine::Sprite> sprite) {
    HideAndReplaceImage(std::move(sprite), NewReplacement()).Forget();
}

void PuzzleSubject::Cancel() {
    if (!_cancellationTokenSource) return;
    _cancellationTokenSource->Cancel();
    // With the source gone, a second Cancel does nothing.
    _cancellationTokenSource.reset();
}

engine::Task<void> PuzzleSubject::WaitHidden(engine::CancellationToken token) {
    if (auto* animator = _animator.Get()) animator->SetTrigger(HideFlag);
    // The trigger acts on the animator's next update; without this frame the wait below could take
    // the previous animation's end for the hide's.
    co_await engine::NextFrame(token);
    // Looked up again, since the animator may have been destroyed during the frame.
    if (auto* animator = _animator.Get())
        co_await engine::WaitUntil(Nimbel::UI::WaitUntilAnimationFinished(*animator), token);
}

engine::Task<void> PuzzleSubject::HideAndReplaceText(std::string text, engine::CancellationToken token) {
    co_await WaitHidden(token);
    // A newer replacement may have arrived just as the wait ended, so the token is tested once
    // more before writing.
    token.ThrowIfCancellationRequested();
    SetText(text);
}

engine::Task<void> PuzzleSubject::HideAndReplaceImage(std::shared_ptr<const engine::Sprite> sprite,
                                                      engine::CancellationToken token) {
    co_await WaitHidden(token);
    token.ThrowIfCancellationRequested();
    SetImage(std::move(sprite));
}

void PuzzleSubject::SetEnableSuggestion(bool enable) {
    auto* base = _parts.suggestionBase.Get();
    if (!base) return;
    // A fade still running from HideSuggestion would otherwise pull the alpha down again after it
    // is set to 1.
    engine::Tween::KillAll(base);
    base->GetGameObject().SetActive(enable);
    base->SetAlpha(1);
}

void PuzzleSubject::HideSuggestion() {
    auto* base = _parts.suggestionBase.Get();
    if (!base) return;
    engine::Ref<engine::CanvasGroup> group(base);
    // Fades from the current alpha, so a half-faded group does not jump. The object stays active
    // at alpha 0 until SetEnableSuggestion changes it.
    engine::Tween::To<float>([group] { return group ? group->Alpha() : 0.0f; },
                             [group](float a) {
                                 if (group) group->SetAlpha(a);
                             },
                             0.0f, 0.5f)
        .SetTarget(base);
}
