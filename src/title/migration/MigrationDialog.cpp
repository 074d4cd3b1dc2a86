/*
 * Issues a migration code in two requests: the user save is uploaded, then the code is fetched.
 * The code is kept in _requestedCode while the dialog closes, and OnHidden opens the dialog that
 * shows it, so the two are never on the stack together. An empty _requestedCode means that there
 * is nothing to show, which is also the case when the player closes the dialog without asking for
 * a code.
 */
#include "title/migration/MigrationDialog.h"

#include <memory>

#include "app/dialogs/ConnectingScope.h"
#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "engine/core/GameObject.h"
#include "net/NetworkClient.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/MigrationMessages.h"
#include "playerdata/UserManager.h"
#include "title/migration/MigrationCodeDialog.h"

namespace {

using Tarka::Network::ApiName;
using Tarka::Network::NetworkClient;

// Does nothing once the button has gone, which lets the Restore guard below run after the dialog's
// end.
void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* target = button.Get()) target->SetInteractable(interactable);
}

}  // namespace

void MigrationDialog::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (auto* guide = _parts.guide.Get())
        Subscribe(guide->OnClick(), [] { Nimbel::UI::GlobalCanvas::ShowMigrationGuide(); });
    if (auto* issue = _parts.issueCode.Get())
        Subscribe(issue->OnClick(), [this] { engine::StartTask(RequestIssueCode()); });
    if (auto* close = _parts.close.Get()) Subscribe(close->OnClick(), [this] { Close(); });
}

void MigrationDialog::Show() {
    BoundAnimation()->Show();
}

engine::Task<void> MigrationDialog::RequestIssueCode() {
    Nimbel::UI::ConnectingScope connecting;
    // Taps reach the dialog until the connecting indicator appears: a second tap must not start a second
    // flow.
    SetInteractable(_parts.issueCode, false);
    // The dialog may go away during either wait, so after a co_await it is reached through this
    // Ref and not through the implicit this.
    engine::Ref<MigrationDialog> self(*this);
    // The button comes back on every way out, an exception included, while the dialog lasts.
    struct Restore {
        // The guard has its own Ref to the button, since its destructor may run when _parts no
        // longer exists.
        engine::Ref<engine::Button> button;
        ~Restore() { SetInteractable(button, true); }
    } restore{_parts.issueCode};

    auto backup = std::make_shared<Tarka::Request::AccountBackup>();
    // The save is turned into its backup form before the first wait, so later changes to it are
    // not part of this upload.
    backup->client_record = UserManager::Instance().User->ToBackup();
    std::unique_ptr<NetworkClient> backupClient = NetworkClient::CreatePost(ApiName::AccountBackup, backup);
    backup.reset();
    const NetworkClient::RequestResult backupResult = co_await backupClient->Send();
    backupClient->Dispose();
    // Without a stored backup no code is requested; the dialog stays open and the guard turns the
    // button on again.
    if (backupResult != NetworkClient::RequestResult::Success) co_return;

    std::unique_ptr<NetworkClient> codeClient = NetworkClient::CreateGet(ApiName::MigrationGet);
    const NetworkClient::RequestResult codeResult = co_await codeClient->Send();
    if (codeResult == NetworkClient::RequestResult::Success) {
        auto reply = codeClient->DeserializeResponse<Tarka::Response::MigrationGet>();
        if (MigrationDialog* dialog = self.Get()) {
            // The reply, its migration or its code may each be missing, and any of these gives an
            // empty string. The value must be stored before Close, because OnHidden reads it.
            dialog->_requestedCode =
                reply && reply->migration && reply->migration->code ? *reply->migration->code : std::string();
            dialog->Close();
        }
    }
    codeClient->Dispose();
}

void MigrationDialog::OnHidden() {
    // Popping comes first, so that the code dialog opens on a stack this dialog has already left.
    PopFromStack();
    if (_requestedCode.empty()) return;
    // The local copy spares the callback from reading a member of the popped dialog. It is
    // captured by reference, so the callback has to run before Open returns.
    const std::string code = _requestedCode;
    Nimbel::UI::GlobalCanvas::UIStack().Open<MigrationCodeDialog>(
        Nimbel::UI::GlobalCanvas::Prefabs().MigrationCodeDialog, [&code](MigrationCodeDialog& dialog) {
            dialog.Show(UserManager::Instance().User->Profile->Id, code);
        });
}

void MigrationDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    UIBuilder::RegisterDialog(
        templates, Nimbel::UI::PrefabRegister().MigrationDialog, {1200, 700},
        [](engine::GameObject& root, engine::GameObject& container) {
            // The body label is not among the parts because nothing here changes it later.
            UIBuilder::Label(container, "Body", {1100, 300}, {0, 100});
            Parts parts;
            parts.issueCode = UIBuilder::MakeButton(container, "IssueCode", {-180, -150}).button;
            parts.guide = UIBuilder::MakeButton(container, "Guide", {180, -150}).button;
            parts.close = UIBuilder::MakeButton(container, "Close", {0, -280}).button;
            root.AddComponent<MigrationDialog>(std::move(parts));
        });
}
