#include "title/migration/MigrationCodeInputDialog.h"

#include <memory>
#include <optional>

#include "app/dialogs/ConnectingScope.h"
#include "app/stack/GlobalCanvas.h"
#include "app/text/TextManager.h"
#include "app/toolkit/CallbackChain.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "net/ClientHooks.h"
#include "net/NetworkClient.h"
#include "net/messages/MigrationMessages.h"
#include "playerdata/UserManager.h"
#include "title/migration/MigrationInputRule.h"

namespace {

using Nimbel::UI::GlobalCanvas;
using Tarka::Network::ApiName;
using Tarka::Network::NetworkClient;

}  // namespace

void MigrationCodeInputDialog::Awake() {
    _viewAnimation = &GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>();
    if (auto* close = _parts.close.Get()) {
        close->OnClick()
            .Subscribe([this](const engine::Unit&) { _viewAnimation->Hide(); })
            .AddTo(DestroyCancellationToken());
    }
    if (auto* migration = _parts.migration.Get()) {
        migration->OnClick()
            .Subscribe([this](const engine::Unit&) { StartMigration(); })
            .AddTo(DestroyCancellationToken());
    }
}

void MigrationCodeInputDialog::Start() {
    for (const auto* field : {&_parts.codeInput, &_parts.userIdInput}) {
        if (engine::InputField* input = field->Get()) {
            input->OnValueChanged()
                .Subscribe([this](const std::string&) { UpdateInteractable(); })
                .AddTo(DestroyCancellationToken());
        }
    }
    UpdateInteractable();
}

void MigrationCodeInputDialog::UpdateInteractable() {
    engine::Button* migration = _parts.migration.Get();
    if (!migration) return;
    const engine::InputField* code = _parts.codeInput.Get();
    const engine::InputField* userId = _parts.userIdInput.Get();
    const bool filled = code && userId && MigrationInputRule::CanMigrate(code->GetText(), userId->GetText());
    migration->SetInteractable(filled && !_requesting);
}

void MigrationCodeInputDialog::Show() {
    Nimbel::ChainCallback(_viewAnimation->OnPostHide, [this] {
        if (auto* stack = _belongingStack.Get()) stack->Pop();
    });
    _viewAnimation->Show();
}

void MigrationCodeInputDialog::StartMigration() {
    const engine::InputField* userIdInput = _parts.userIdInput.Get();
    const engine::InputField* codeInput = _parts.codeInput.Get();
    if (!userIdInput || !codeInput || _requesting) return;
    const std::optional<int32_t> userId = MigrationInputRule::ParseUserId(userIdInput->GetText());
    if (!userId) return;
    // The code goes exactly as typed, white space included.
    engine::StartTask(
        RequestMigration(*userId, codeInput->GetText(), engine::Ref<MigrationCodeInputDialog>(*this)));
}

engine::Task<void> MigrationCodeInputDialog::RequestMigration(int32_t userId, std::string code,
                                                              engine::Ref<MigrationCodeInputDialog> dialog) {
    Nimbel::UI::ConnectingScope connecting;
    // Taps reach the dialog until the connecting indicator appears: the button stays off until the
    // request has ended, on every way out.
    struct Requesting {
        engine::Ref<MigrationCodeInputDialog> dialog;
        explicit Requesting(engine::Ref<MigrationCodeInputDialog> target) : dialog(std::move(target)) {
            Set(true);
        }
        ~Requesting() { Set(false); }
        void Set(bool requesting) {
            if (MigrationCodeInputDialog* target = dialog.Get()) {
                target->_requesting = requesting;
                target->UpdateInteractable();
            }
        }
    } requesting(std::move(dialog));

    auto request = std::make_shared<Tarka::Request::MigrationMigrateStrict>();
    request->user_id = userId;
    request->application_version = engine::Device::AppVersion();
    request->code = std::move(code);
    std::unique_ptr<NetworkClient> client =
        NetworkClient::CreatePost(ApiName::MigrationMigrateStrict, request);
    request.reset();
    client->SetPreventErrorDialog(true);
    const NetworkClient::RequestResult result = co_await client->Send();

    if (result == NetworkClient::RequestResult::Success) {
        auto reply = client->DeserializeResponse<Tarka::Response::MigrationMigrateStrict>();
        client->Dispose();
        if (!reply) {
            ShowFailure(0);
            co_return;
        }
        // A backup that does not decode (or inflates past its limit) throws before the save changes.
        UserManager::Instance().MigrationUserFromBackup(reply->client_record.value_or(std::string()),
                                                        reply->user_id,
                                                        reply->password.value_or(std::string()));
        GlobalCanvas::ShowMessage(
            std::string(), TextManager::Get("ui_migration_complete", std::string()),
            [](UIDialogResult) { Tarka::Network::ClientHooks::TransitionToTitle(); },
            GlobalCanvas::PopupType::Normal);
    } else if (result == NetworkClient::RequestResult::ServerError) {
        const auto errorCode = static_cast<int32_t>(client->ErrorCode());
        client->Dispose();
        ShowFailure(errorCode);
    }
}

void MigrationCodeInputDialog::ShowFailure(int32_t errorCode) {
    GlobalCanvas::ShowMessage(std::string(),
                              TextManager::ReplaceWithKey("ui_migration_failure", "code", errorCode), nullptr,
                              GlobalCanvas::PopupType::Small);
}
