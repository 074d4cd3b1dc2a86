/*
 * Runs a message dialog with one answer: the OK button and the back key both record Ok and start
 * the hide animation. Only when that animation ends does the dialog leave its stack, which then
 * hands the answer to the callbacks.
 */
#include "app/CommonMessage.h"

#include "app/CallbackChain.h"
#include "engine/core/GameObject.h"

void CommonMessage::Awake() {
    _viewAnimation = &GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>();
    if (auto* ok = _parts.ok.Get()) {
        ok->OnClick().Subscribe([this](const engine::Unit&) { Answer(); }).AddTo(DestroyCancellationToken());
    }
    // Chained rather than assigned, so a callback already set there is kept.
    Nimbel::ChainCallback(_viewAnimation->OnPostHide, [this] { PopFromStack(); });
}

void CommonMessage::Answer() {
    SetResult(UIDialogResult::Ok);
    _viewAnimation->Hide();
}

void CommonMessage::Show(const std::string& title, const std::string& body, const std::string& okText,
                         ClosedCallback callback) {
    if (auto* label = _parts.title.Get()) label->SetText(title);
    if (auto* label = _parts.okText.Get()) label->SetText(okText);
    if (auto* label = _parts.bodyText.Get()) label->SetText(body);
    ChainOnDialogClosed(std::move(callback));
    _viewAnimation->Show();
}

void CommonMessage::Show() {
    _viewAnimation->Show();
}

void CommonMessage::OnBackKey() {
    Answer();
}
