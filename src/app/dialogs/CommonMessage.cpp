#include "app/dialogs/CommonMessage.h"

#include "engine/core/GameObject.h"

void CommonMessage::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (auto* ok = _parts.ok.Get()) Subscribe(ok->OnClick(), [this] { Answer(UIDialogResult::Ok); });
}

void CommonMessage::Show(const std::string& title, const std::string& body, const std::string& okText,
                         ClosedCallback callback) {
    if (auto* label = _parts.title.Get()) label->SetText(title);
    if (auto* label = _parts.okText.Get()) label->SetText(okText);
    if (auto* label = _parts.bodyText.Get()) label->SetText(body);
    ChainOnDialogClosed(std::move(callback));
    GetViewAnimation().Show();
}

void CommonMessage::Show() {
    GetViewAnimation().Show();
}

void CommonMessage::OnBackKey() {
    Answer(UIDialogResult::Ok);
}
