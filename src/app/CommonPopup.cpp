#include "app/CommonPopup.h"

#include "app/CallbackChain.h"
#include "engine/core/GameObject.h"

namespace {

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.Get()) target->SetText(text);
}

}  // namespace

void CommonPopup::Awake() {
    _viewAnimation = &GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>();
    if (auto* ok = _parts.ok.Get()) {
        ok->OnClick()
            .Subscribe([this](const engine::Unit&) { Answer(UIDialogResult::Ok); })
            .AddTo(DestroyCancellationToken());
    }
    if (auto* cancel = _parts.cancel.Get()) {
        cancel->OnClick()
            .Subscribe([this](const engine::Unit&) { Answer(UIDialogResult::Cancel); })
            .AddTo(DestroyCancellationToken());
    }
    // The dialog pops itself once its hide animation is over; the stack then delivers the answer.
    Nimbel::ChainCallback(_viewAnimation->OnPostHide, [this] {
        _closing = false;
        PopFromStack();
    });
}

void CommonPopup::Answer(UIDialogResult result) {
    // The answer that starts the hide is the one delivered: a tap or the back key while the popup closes
    // cannot overturn it. While the popup still comes in, the hide is refused and a later answer counts.
    if (_closing) return;
    SetResult(result);
    if (_viewAnimation->IsRunningAnimation()) return;
    _closing = true;
    _viewAnimation->Hide();
}

void CommonPopup::Show(const std::string& title, const std::string& body, const std::string& okText,
                       const std::string& cancelText, ClosedCallback callback) {
    SetLabel(_parts.title, title);
    SetLabel(_parts.okText, okText);
    SetLabel(_parts.cancelText, cancelText);
    SetLabel(_parts.bodyText, body);
    ChainOnDialogClosed(std::move(callback));
    _viewAnimation->Show();
}

void CommonPopup::Show() {
    _viewAnimation->Show();
}

void CommonPopup::OnBackKey() {
    Answer(UIDialogResult::Cancel);
}
