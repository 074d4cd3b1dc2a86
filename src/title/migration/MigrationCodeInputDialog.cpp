/*
 * Takes a user id and a code, sends them to the server and replaces the local save with the backup
 * that comes back. Each edit of a field re-evaluates the migrate button; a tap parses the id and
 * starts RequestMigration, which is static and reaches the dialog only through a Ref. The
 * _requesting flag joins the two halves: the request sets and clears it, and both the button state
 * and StartMigration read it. Success leads to a message and then to the title, a refusal to a
 * message above the still open dialog.
 */
#include "title/migration/MigrationCodeInputDialog.h"

#include <memory>
#include <optional>

#include "app/dialogs/ConnectingScope.h"
#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/text/TextManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Image.h"
#include "net/ClientHooks.h"
#include "net/NetworkClient.h"
#include "net/messages/MigrationMessages.h"
#include "playerdata/UserManager.h"
#include "title/migration/MigrationInputRule.h"

namespace {

using Nimbel::UI::GlobalCanvas;
using Tarka::Network::ApiName;
using Tarka::Network::NetworkClient;

// Builds a 600 by 90 field around a centred 580 by 80 label, which leaves a margin of 10 at the
// sides and 5 above and below the text.
engine::InputField& MakeInput(engine::GameObject& parent, const std::string& name, engine::Vector2 position) {
    using Nimbel::UI::UIBuilder;
    engine::GameObject& object = UIBuilder::Panel(parent, name, {600, 90}, position);
    object.AddComponent<engine::Image>();
    auto& input = object.AddComponent<engine::InputField>();
    input.SetTextComponent(&UIBuilder::Label(object, "Text", {580, 80}, {0, 0}));
    return input;
}

}  // namespace

void MigrationCodeInputDialog::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (auto* close = _parts.close.Get()) Subscribe(close->OnClick(), [this] { Close(); });
    if (auto* migration = _parts.migration.Get())
        Subscribe(migration->OnClick(), [this] { StartMigration(); });
}

void MigrationCodeInputDialog::Start() {
    for (const auto* field : {&_parts.codeInput, &_parts.userIdInput}) {
        if (engine::InputField* input = field->Get())
            Subscribe(input->OnValueChanged(), [this](const std::string&) { UpdateInteractable(); });
    }
    // No change event has come yet, so the first state of the button is worked out here; with
    // empty fields it is off.
    UpdateInteractable();
}

// Works the state out anew from both fields and _requesting, so it must run after a change to
// either. It tests for blank text only: "42a" with a code turns the button on, and StartMigration
// then sends nothing.
void MigrationCodeInputDialog::UpdateInteractable() {
    engine::Button* migration = _parts.migration.Get();
    if (!migration) return;
    const engine::InputField* code = _parts.codeInput.Get();
    const engine::InputField* userId = _parts.userIdInput.Get();
    const bool filled = code && userId && MigrationInputRule::CanMigrate(code->GetText(), userId->GetText());
    migration->SetInteractable(filled && !_requesting);
}

void MigrationCodeInputDialog::Show() {
    BoundAnimation()->Show();
}

void MigrationCodeInputDialog::StartMigration() {
    const engine::InputField* userIdInput = _parts.userIdInput.Get();
    const engine::InputField* codeInput = _parts.codeInput.Get();
    // This method is public, so it checks _requesting itself and does not rely on the button being
    // off.
    if (!userIdInput || !codeInput || _requesting) return;
    const std::optional<int32_t> userId = MigrationInputRule::ParseUserId(userIdInput->GetText());
    if (!userId) return;
    // The code goes exactly as typed, white space included.
    engine::StartTask(
        RequestMigration(*userId, codeInput->GetText(), engine::Ref<MigrationCodeInputDialog>(*this)));
}

// Runs as a coroutine that may outlast the dialog, hence the arguments by value and the Ref, which
// is checked before each use. With the default empty Ref the flow runs the same way without a
// button to switch.
engine::Task<void> MigrationCodeInputDialog::RequestMigration(int32_t userId, std::string code,
                                                              engine::Ref<MigrationCodeInputDialog> dialog) {
    Nimbel::UI::ConnectingScope connecting;
    // Taps reach the dialog until the connecting indicator appears: the button stays off until the
    // request has ended, on every way out.
    struct Requesting {
        // The constructor switches the button off and the destructor switches it back when the
        // coroutine's locals are destroyed, be it at a co_return, at the end or through an
        // exception from the backup's decoding.
        engine::Ref<MigrationCodeInputDialog> dialog;
        explicit Requesting(engine::Ref<MigrationCodeInputDialog> target) : dialog(std::move(target)) {
            Set(true);
        }
        ~Requesting() { Set(false); }
        void Set(bool requesting) {
            if (MigrationCodeInputDialog* target = dialog.Get()) {
                // The flag changes first because UpdateInteractable reads it. When the request
                // ends, the fields are judged again, so a code cleared in the meantime leaves the
                // button off.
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
    // The code was moved into the request, so after this reset none of the flow's own variables
    // hold it during the wait.
    request.reset();
    // The client's own error dialog is held back because ShowFailure reports a refusal with its
    // code.
    client->SetPreventErrorDialog(true);
    const NetworkClient::RequestResult result = co_await client->Send();

    if (result == NetworkClient::RequestResult::Success) {
        // The reply is decoded before Dispose, just as the error code is read before it in the
        // other branch.
        auto reply = client->DeserializeResponse<Tarka::Response::MigrationMigrateStrict>();
        client->Dispose();
        // A success status with an empty body counts as a failure and is shown with code 0.
        if (!reply) {
            ShowFailure(0);
            co_return;
        }
        // A backup that does not decode (or inflates past its limit) throws before the save changes.
        UserManager::Instance().MigrationUserFromBackup(reply->client_record.value_or(std::string()),
                                                        reply->user_id,
                                                        reply->password.value_or(std::string()));
        // The save has been replaced by now; the title is entered only when the player closes this
        // message.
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
    // Without a callback, closing this message does nothing further, and the input dialog below it
    // is free for another try.
    GlobalCanvas::ShowMessage(std::string(),
                              TextManager::ReplaceWithKey("ui_migration_failure", "code", errorCode), nullptr,
                              GlobalCanvas::PopupType::Small);
}

void MigrationCodeInputDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    UIBuilder::RegisterDialog(
        templates, Nimbel::UI::PrefabRegister().MigrationInputDialog, {1200, 800},
        [](engine::GameObject& root, engine::GameObject& container) {
            Parts parts;
            parts.userIdInput = &MakeInput(container, "UserIdInput", {0, 200});
            parts.codeInput = &MakeInput(container, "CodeInput", {0, 60});
            parts.migration = UIBuilder::MakeButton(container, "Migration", {-180, -200}).button;
            parts.close = UIBuilder::MakeButton(container, "Close", {180, -200}).button;
            root.AddComponent<MigrationCodeInputDialog>(std::move(parts));
        });
}
