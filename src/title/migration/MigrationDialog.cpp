#include "title/migration/MigrationDialog.h"

#include <memory>

#include "app/dialogs/ConnectingScope.h"
#include "app/stack/GlobalCanvas.h"
#include "app/toolkit/CallbackChain.h"
#include "engine/core/GameObject.h"
#include "net/NetworkClient.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/MigrationMessages.h"
#include "playerdata/UserManager.h"
#include "title/migration/MigrationCodeDialog.h"

namespace {

using Tarka::Network::ApiName;
using Tarka::Network::NetworkClient;

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* target = button.Get()) target->SetInteractable(interactable);
}

}  // namespace

void MigrationDialog::Awake() {
    _viewAnimation = &GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>();
    if (auto* guide = _parts.guide.Get()) {
        guide->OnClick()
            .Subscribe([](const engine::Unit&) { Nimbel::UI::GlobalCanvas::ShowMigrationGuide(); })
            .AddTo(DestroyCancellationToken());
    }
    if (auto* issue = _parts.issueCode.Get()) {
        issue->OnClick()
            .Subscribe([this](const engine::Unit&) { engine::StartTask(RequestIssueCode()); })
            .AddTo(DestroyCancellationToken());
    }
    if (auto* close = _parts.close.Get()) {
        close->OnClick()
            .Subscribe([this](const engine::Unit&) { _viewAnimation->Hide(); })
            .AddTo(DestroyCancellationToken());
    }
}

void MigrationDialog::Show() {
    Nimbel::ChainCallback(_viewAnimation->OnPostHide, [this] { OnHidden(); });
    _viewAnimation->Show();
}

void MigrationDialog::OnBackKey() {
    _viewAnimation->Hide();
}

engine::Task<void> MigrationDialog::RequestIssueCode() {
    Nimbel::UI::ConnectingScope connecting;
    // Taps reach the dialog until the connecting indicator appears: a second tap must not start a second
    // flow.
    SetInteractable(_parts.issueCode, false);
    engine::Ref<MigrationDialog> self(*this);
    // The button comes back on every way out, an exception included, while the dialog lasts.
    struct Restore {
        engine::Ref<engine::Button> button;
        ~Restore() { SetInteractable(button, true); }
    } restore{_parts.issueCode};

    auto backup = std::make_shared<Tarka::Request::AccountBackup>();
    backup->client_record = UserManager::Instance().User->ToBackup();
    std::unique_ptr<NetworkClient> backupClient = NetworkClient::CreatePost(ApiName::AccountBackup, backup);
    backup.reset();
    const NetworkClient::RequestResult backupResult = co_await backupClient->Send();
    backupClient->Dispose();
    if (backupResult != NetworkClient::RequestResult::Success) co_return;

    std::unique_ptr<NetworkClient> codeClient = NetworkClient::CreateGet(ApiName::MigrationGet);
    const NetworkClient::RequestResult codeResult = co_await codeClient->Send();
    if (codeResult == NetworkClient::RequestResult::Success) {
        auto reply = codeClient->DeserializeResponse<Tarka::Response::MigrationGet>();
        if (MigrationDialog* dialog = self.Get()) {
            dialog->_requestedCode =
                reply && reply->migration && reply->migration->code ? *reply->migration->code : std::string();
            dialog->_viewAnimation->Hide();
        }
    }
    codeClient->Dispose();
}

void MigrationDialog::OnHidden() {
    if (auto* stack = _belongingStack.Get()) stack->Pop();
    if (_requestedCode.empty()) return;
    auto& codeDialog = Nimbel::UI::GlobalCanvas::UIStack().PushDialogPrefab<MigrationCodeDialog>(
        Nimbel::UI::GlobalCanvas::Prefabs().MigrationCodeDialog);
    codeDialog.Show(UserManager::Instance().User->Profile->Id, _requestedCode);
}
