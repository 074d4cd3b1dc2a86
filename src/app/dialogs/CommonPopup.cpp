#include "app/dialogs/CommonPopup.h"

#include "engine/core/GameObject.h"

namespace {

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.Get()) target->SetText(text);
}

}  // namespace

void CommonPopup::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (auto* ok = _parts.ok.Get()) Subscribe(ok->OnClick(), [this] { Answer(UIDialogResult::Ok); });
    if (auto* cancel = _parts.cancel.Get())
        Subscribe(cancel->OnClick(), [this] { Answer(UIDialogResult::Cancel); });
}

void CommonPopup::Show(const std::string& title, const std::string& body, const std::string& okText,
                       const std::string& cancelText, ClosedCallback callback) {
    SetLabel(_parts.title, title);
    SetLabel(_parts.okText, okText);
    SetLabel(_parts.cancelText, cancelText);
    SetLabel(_parts.bodyText, body);
    ChainOnDialogClosed(std::move(callback));
    GetViewAnimation().Show();
}

void CommonPopup::Show() {
    GetViewAnimation().Show();
}

void CommonPopup::OnBackKey() {
    Answer(UIDialogResult::Cancel);
}
