#include "title/migration/MigrationCodeDialog.h"

#include "app/toolkit/CallbackChain.h"
#include "engine/core/GameObject.h"

void MigrationCodeDialog::Awake() {
    _viewAnimation = &GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>();
    if (auto* ok = _parts.ok.Get()) {
        ok->OnClick().Subscribe([this](const engine::Unit&) { Confirm(); }).AddTo(DestroyCancellationToken());
    }
}

void MigrationCodeDialog::Show(int32_t userId, const std::string& code) {
    if (auto* label = _parts.userId.Get()) label->SetText(std::to_string(userId));
    if (auto* label = _parts.code.Get()) label->SetText(code);
    Nimbel::ChainCallback(_viewAnimation->OnPostHide, [this] { PopFromStack(); });
    _viewAnimation->Show();
}

void MigrationCodeDialog::Confirm() {
    SetResult(UIDialogResult::Ok);
    _viewAnimation->Hide();
}
