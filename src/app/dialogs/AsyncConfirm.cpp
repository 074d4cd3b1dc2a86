#include "app/dialogs/AsyncConfirm.h"

#include "app/stack/GlobalCanvas.h"
#include "engine/core/GameObject.h"

void AsyncConfirm::Awake() {
    _viewAnimation = &GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>();
    // The source is read at the click, so a button always answers the current show.
    if (auto* ok = _parts.okButton.Get()) {
        Subscribe(ok->OnClick(), [this] { _taskCompletion.TrySetResult(UIDialogResult::Ok); });
    }
    if (auto* cancel = _parts.cancelButton.Get()) {
        Subscribe(cancel->OnClick(), [this] { _taskCompletion.TrySetResult(UIDialogResult::Cancel); });
    }
}

engine::Task<UIDialogResult> AsyncConfirm::AsyncShow(std::string body, std::string ok, std::string cancel,
                                                     engine::CancellationToken token) {
    if (auto* label = _parts.body.Get()) label->SetText(body);
    if (auto* label = _parts.ok.Get()) label->SetText(ok);
    if (auto* label = _parts.cancel.Get()) label->SetText(cancel);
    _taskCompletion = engine::CompletionSource<UIDialogResult>();
    engine::CompletionSource<UIDialogResult> answer = _taskCompletion;
    co_await _viewAnimation->WaitShow(token);
    // The answer is tied to the same token, so a destroyed dialog never leaves its caller waiting.
    UIDialogResult result = co_await answer.WithCancellation(token);
    co_await _viewAnimation->WaitHide(token);
    co_return result;
}

engine::Task<UIDialogResult> AsyncConfirm::ShowAsync(std::string body, std::string ok, std::string cancel) {
    Nimbel::UI::UIStack& stack = Nimbel::UI::GlobalCanvas::UIStack();
    AsyncConfirm& dialog =
        stack.PushPrefab<AsyncConfirm>(Nimbel::UI::GlobalCanvas::Prefabs().AsyncConfirmDialog);
    engine::CancellationToken token = dialog.DestroyCancellationToken();
    UIDialogResult result =
        co_await dialog.AsyncShow(std::move(body), std::move(ok), std::move(cancel), token);
    Nimbel::UI::GlobalCanvas::UIStack().Pop();
    co_return result;
}
