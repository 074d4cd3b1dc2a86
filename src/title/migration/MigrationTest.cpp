/*
 * Plays both sides of a migration through the real dialogs against a development server: issuing a
 * code on one device, entering it on another, and the ways either can fail. Accounts are
 * registered over the network, so the server knows the credentials that the user save holds.
 * Failures come from replies scripted for one API each, and the tests compare the requests the
 * server recorded, the dialog on top of the stack and the user save. User names such as "Old
 * device" mark whose save is in place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/dialogs/CommonMessage.h"
#include "app/stack/GlobalCanvas.h"
#include "devserver/DevServer.h"
#include "engine/platform/Device.h"
#include "net/NetworkClient.h"
#include "net/messages/AccountMessages.h"
#include "playerdata/UserManager.h"
#include "store/LocalData.h"
#include "store/SaveName.h"
#include "title/migration/MigrationCodeDialog.h"
#include "title/migration/MigrationCodeInputDialog.h"
#include "title/migration/MigrationDialog.h"
#include "title/testing/TitleFixture.h"

namespace {

using devserver::ScriptedReply;
using Nimbel::UI::GlobalCanvas;
using Tarka::Network::ApiName;
using Tarka::Network::NetworkClient;

// Adds the steps the tests share: registering an account, opening either dialog, typing into it
// and issuing a code. Each opening helper lets the animations finish before the dialog is used.
class MigrationTest : public title_testing::TitleFixture {
protected:
    void SetUp() override {
        withServer = true;
        TitleFixture::SetUp();
        // A fixed version, because the migrate request carries it and a test compares the value
        // sent.
        engine::Device::SetAppVersion("1.1.0");
    }

    // Runs a request to its end on the frame loop.
    NetworkClient::RequestResult Run(NetworkClient& client) {
        engine::Task<NetworkClient::RequestResult> task = client.Send();
        EXPECT_TRUE(RunUntilServed([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    // A registered account whose credentials the user save holds, and a session with the server.
    void Register(const std::string& name) {
        // The server assigns the id and password, which go into the local save together with a
        // name that exists only there. Saving at the end leaves a file that a later manager can
        // load.
        auto request = std::make_shared<Tarka::Request::AccountRegister>();
        request->device = std::make_shared<Tarka::Definition::Device>();
        auto client = NetworkClient::CreatePost(ApiName::AccountRegister, request);
        ASSERT_EQ(Run(*client), NetworkClient::RequestResult::Success);
        auto reply = client->DeserializeResponse<Tarka::Response::AccountRegister>();
        User().UpdateUser(reply->user_id, *reply->password);
        User().Profile->UserName = name;
        ASSERT_TRUE(User().Save().Ok());
    }

    MigrationDialog& OpenIssueDialog() {
        auto& dialog = Stack().Open<MigrationDialog>(GlobalCanvas::Prefabs().MigrationDialog);
        FinishAnimations();
        return dialog;
    }
    MigrationCodeInputDialog& OpenInputDialog() {
        auto& dialog = Stack().Open<MigrationCodeInputDialog>(GlobalCanvas::Prefabs().MigrationInputDialog);
        FinishAnimations();
        return dialog;
    }
    // Types into the input dialog's fields, as the player does.
    static void Type(MigrationCodeInputDialog& dialog, const std::string& userId, const std::string& code) {
        // The id comes first in the arguments, as it does on the screen; both texts replace what
        // the fields held before.
        dialog.GetParts().userIdInput->SetText(userId);
        dialog.GetParts().codeInput->SetText(code);
    }
    // The code the issue flow shows, after a tap on the issue button and the dialog's close.
    std::string IssueCode() {
        OpenIssueDialog();
        EXPECT_TRUE(Tap("MigrationDialog", "IssueCode"));
        // Both requests and the closing of the issue dialog lie between the tap and this dialog,
        // so the wait ends only after the whole flow.
        EXPECT_TRUE(RunUntilServed([] { return Top<MigrationCodeDialog>() != nullptr; }));
        auto* shown = Top<MigrationCodeDialog>();
        // An empty text tells the caller that no code was shown.
        return shown ? shown->GetParts().code->GetText() : std::string();
    }
    void WaitForRequests() {
        // The extra frames let work that follows the last reply finish before anything is checked.
        WaitUntilIdle();
        RunFrames(2);
    }
};

// Issues a code twice, closing the result once with the button and once with the back key, and
// expects the same two requests and the same answer both times.
TEST_F(MigrationTest, ACodeIsIssuedAfterTheBackupAndShownWithTheLocalUserIdUntilOkOrTheBackKey) {
    Register("Old device");
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey);
        // Forgets the registration and the previous round, so that exactly the backup and the code
        // request are counted.
        Server().ClearRequests();
        const std::string code = IssueCode();
        EXPECT_EQ(code.size(), 10u);
        const auto requests = Server().Requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].path, "/backup");
        const std::string record = nlohmann::json::parse(requests[0].body)["client_record"];
        EXPECT_EQ(UserSave::FromBackup(record)->Profile->UserName, "Old device") << "the whole user save";
        EXPECT_EQ(requests[1].path, "/migration");
        auto* shown = Top<MigrationCodeDialog>();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetParts().userId->GetText(), std::to_string(User().Profile->Id));
        EXPECT_EQ(Stack().Count(), 1) << "the issue dialog has gone";
        // Starts as Cancel, so the Ok expected below can only come from the dialog.
        UIDialogResult answer = UIDialogResult::Cancel;
        shown->ChainOnDialogClosed([&](UIDialogResult result) { answer = result; });
        WaitUntilIdle();
        if (byBackKey) {
            PressBack();
        } else {
            ASSERT_TRUE(Tap("MigrationCodeDialog", "Ok"));
        }
        FinishAnimations();
        RunFrames(2);
        EXPECT_TRUE(Stack().Empty());
        EXPECT_EQ(answer, UIDialogResult::Ok);
    }
}

// Breaks the issue flow at each of its two requests and expects that no code dialog appears, not
// even after the issue dialog has closed.
TEST_F(MigrationTest, AFailedBackupAsksForNoCodeAndAFailedOrEmptyCodeShowsNoCode) {
    Register("Old device");
    struct Case {
        const char* name;
        ApiName failing;
        ScriptedReply reply;
        // How many requests the server should see: 1 when the backup fails, since the flow stops
        // there, and 2 when the code request fails or brings an empty code.
        std::size_t requests;
    };
    const Case cases[] = {
        {"backup refused", ApiName::AccountBackup, ScriptedReply::Error(500, 1000), 1},
        {"backup dropped", ApiName::AccountBackup, ScriptedReply::Dropped(), 1},
        {"code refused", ApiName::MigrationGet, ScriptedReply::Error(500, 1000), 2},
        {"empty code", ApiName::MigrationGet, ScriptedReply::Ok(R"({"migration":{"code":""}})"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Server().ClearRequests();
        Server().Script(c.failing, c.reply);
        // Held as a Ref because the cases end differently: the empty code is a successful reply
        // and closes the dialog, while a failed request leaves it open.
        engine::Ref<MigrationDialog> dialog(OpenIssueDialog());
        ASSERT_TRUE(Tap("MigrationDialog", "IssueCode"));
        // Checked right after the tap, before further frames run: the button goes off before the
        // flow's first wait.
        EXPECT_FALSE(dialog->GetParts().issueCode->Interactable()) << "no second flow while one runs";
        WaitForRequests();
        EXPECT_EQ(Server().Requests().size(), c.requests);
        EXPECT_EQ(Top<MigrationCodeDialog>(), nullptr);
        if (dialog) {
            EXPECT_TRUE(dialog->GetParts().issueCode->Interactable());
            // The client's own failure message, when there is one, then the issue dialog closes.
            if (Top<CommonMessage>()) Stack().Pop();
            FinishAnimations();
            // Closing the dialog runs OnHidden with no stored code, so the stack must end empty.
            PressBack();
            FinishAnimations();
            RunFrames(2);
        }
        EXPECT_TRUE(Stack().Empty());
        EXPECT_EQ(Top<MigrationCodeDialog>(), nullptr);
    }
}

// Follows a whole move between devices within one process: the old account issues a code, a new
// account takes its place, and the migration brings the old one back, password included.
TEST_F(MigrationTest, AMigrationTakesTheAccountsBackupWithTheRepliesCredentialsAndTheNextLoginUsesThem) {
    Register("Old device");
    const int32_t oldId = User().Profile->Id;
    const std::string oldPassword = *User().Profile->Password;
    const std::string code = IssueCode();
    // The dialog with the code is still open and would otherwise lie under the next one.
    Stack().Clear();

    // The new device: another account, whose save the migration replaces.
    UserManager::Instance().ResetUser();
    Register("New device");
    // The two accounts must differ, or the id check after the migration would prove nothing.
    ASSERT_NE(User().Profile->Id, oldId);
    Server().ClearRequests();

    MigrationCodeInputDialog& input = OpenInputDialog();
    // The spaces around the id are trimmed by the parse, so the body below carries the plain
    // number.
    Type(input, " " + std::to_string(oldId) + " ", code);
    ASSERT_TRUE(Tap("MigrationInputDialog", "Migration"));
    ASSERT_TRUE(RunUntilServed([] { return Top<CommonMessage>() != nullptr; }));
    const auto sent = Server().RequestsTo("/migration/migrate_strict");
    ASSERT_EQ(sent.size(), 1u);
    const auto body = nlohmann::json::parse(sent[0].body);
    EXPECT_EQ(body["user_id"], oldId) << "white space around the id is accepted";
    EXPECT_EQ(body["code"], code);
    EXPECT_EQ(body["application_version"], "1.1.0");

    EXPECT_EQ(TopBody(), TextManager::Get("ui_migration_complete"));
    // The save is already the old account's while the message is still open; only the move to the
    // title waits for the tap.
    EXPECT_EQ(User().Profile->Id, oldId);
    EXPECT_EQ(User().Profile->Password, oldPassword);
    EXPECT_EQ(User().Profile->UserName, "Old device") << "the old device's backup";
    WaitUntilIdle();
    ASSERT_TRUE(Tap("CommonMessage", "Ok"));
    FinishAnimations();
    RunFrames(2);
    // Exactly one transition, made by the message's callback after Ok.
    EXPECT_EQ(titleTransitions, 1);

    // What the title logs in with next: the saved file's credentials.
    UserManager::ResetInstance();
    // With the manager's instance dropped, User() comes from a new one, so these values show that
    // the migration reached the saved file and not just memory.
    EXPECT_EQ(User().Profile->Id, oldId);
    auto login = std::make_shared<Tarka::Request::AccountLogin>(
        User().Profile->ToAccountLogin(std::make_shared<Tarka::Definition::Device>()));
    auto client = NetworkClient::CreatePost(ApiName::AccountLogin, login);
    EXPECT_EQ(Run(*client), NetworkClient::RequestResult::Success);
    // The last login request is read, and its body must hold the credentials that came with the
    // migration.
    const auto loginBody = nlohmann::json::parse(Server().RequestsTo("/login").back().body);
    EXPECT_EQ(loginBody["user_id"], oldId);
    EXPECT_EQ(loginBody["password"], oldPassword);
}

// Tries five kinds of failure one after another in the same open dialog, which also shows that a
// refusal leaves it ready for the next attempt.
TEST_F(MigrationTest, ARefusedMigrationShowsItsCodeAndLeavesTheSaveAndTheDialogForAnotherTry) {
    Register("This device");
    // Kept to compare pointers later: the manager must still hold the very same save object, not
    // an equal copy.
    const std::shared_ptr<UserSave> before = UserManager::Instance().User;
    struct Case {
        const char* name;
        ScriptedReply reply;
        std::string shown;
    };
    // The second and third rows tell a refusal with a code from one without an error record. A
    // success with an empty body gives code 0 as well, because the flow treats a missing reply as
    // a failure.
    const Case cases[] = {
        {"server's refusal", ScriptedReply::Error(400, 2011),
         TextManager::ReplaceWithKey("ui_migration_failure", "code", 2011)},
        {"older version", ScriptedReply::Error(400, 2012),
         TextManager::ReplaceWithKey("ui_migration_failure", "code", 2012)},
        {"no error record", ScriptedReply::EmptyError(400),
         TextManager::ReplaceWithKey("ui_migration_failure", "code", 0)},
        {"empty success", ScriptedReply::Ok(""),
         TextManager::ReplaceWithKey("ui_migration_failure", "code", 0)},
        {"no such code on the server", ScriptedReply{},
         TextManager::ReplaceWithKey("ui_migration_failure", "code", 2011)},
    };
    MigrationCodeInputDialog& input = OpenInputDialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case scripts nothing, so the server itself looks at the code and answers with
        // 2011.
        if (std::string(c.name) != "no such code on the server")
            Server().Script(ApiName::MigrationMigrateStrict, c.reply);
        // The space at the end of the code is deliberate: the last check of this test expects it
        // in the request.
        Type(input, "42", "ABCDE12345 ");
        ASSERT_TRUE(Tap("MigrationInputDialog", "Migration"));
        EXPECT_FALSE(input.GetParts().migration->Interactable()) << "no second request while one runs";
        ASSERT_TRUE(RunUntilServed([] { return Top<CommonMessage>() != nullptr; }));
        EXPECT_EQ(TopBody(), c.shown);
        EXPECT_EQ(UserManager::Instance().User, before);
        EXPECT_EQ(User().Profile->UserName, "This device");
        EXPECT_EQ(titleTransitions, 0);
        WaitUntilIdle();
        // Failures use the small popup, which has its own name here; the completion message is the
        // normal one.
        ASSERT_TRUE(Tap("CommonMessageSmall", "Ok"));
        FinishAnimations();
        RunFrames(2);
        // The same dialog object is on top again, with its button on, since both fields still hold
        // text.
        EXPECT_EQ(Top<MigrationCodeInputDialog>(), &input);
        EXPECT_TRUE(input.GetParts().migration->Interactable());
    }
    const auto sent = Server().RequestsTo("/migration/migrate_strict");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(nlohmann::json::parse(sent.back().body)["code"], "ABCDE12345 ") << "sent exactly as typed";
}

// Sends a successful reply whose backup cannot be decoded. The exception leaves RequestMigration
// before the save is replaced, and the guards in that coroutine still tidy up.
TEST_F(MigrationTest, ABackupThatDoesNotDecodeLeavesTheSaveAsItWasAndEndsTheFlowCleanly) {
    // The flow is started as a task that nobody awaits, so its exception ends up with the
    // reporter; the test announces this beforehand.
    ExpectExceptions();
    Register("This device");
    const std::shared_ptr<UserSave> before = UserManager::Instance().User;
    Server().Script(
        ApiName::MigrationMigrateStrict,
        ScriptedReply::Ok(
            nlohmann::json{{"user_id", 5}, {"password", "p"}, {"client_record", "H4sI%%not-base64"}}.dump()));
    MigrationCodeInputDialog& input = OpenInputDialog();
    Type(input, "5", "CODE");
    ASSERT_TRUE(Tap("MigrationInputDialog", "Migration"));
    WaitForRequests();
    EXPECT_EQ(ReportedExceptions().size(), 1u) << "handed to the reporter of unobserved failures";
    // The pointer is unchanged, so the decoding failed before a new save took the old one's place.
    EXPECT_EQ(UserManager::Instance().User, before);
    EXPECT_EQ(User().Profile->Id, before->Profile->Id);
    EXPECT_EQ(Top<MigrationCodeInputDialog>(), &input) << "no message";
    // The button is on and the connecting indicator gone because the destructors of both scope
    // objects ran while the exception passed through.
    EXPECT_TRUE(input.GetParts().migration->Interactable());
    EXPECT_FALSE(GlobalCanvas::IsConnecting());
}

// Covers the two checks between the player and the server: the button needs text in both fields,
// and the parse stops an id that is no number.
TEST_F(MigrationTest, TheMigrateButtonFollowsBothFieldsAndAUserIdThatDoesNotParseSendsNothing) {
    MigrationCodeInputDialog& input = OpenInputDialog();
    const auto& migrate = *input.GetParts().migration;
    EXPECT_FALSE(migrate.Interactable()) << "both fields start empty";
    input.GetParts().userIdInput->Type("42");
    EXPECT_FALSE(migrate.Interactable());
    // The id is filled by now, so it is the blank code alone that keeps the button off.
    input.GetParts().codeInput->Type(" \t");
    EXPECT_FALSE(migrate.Interactable()) << "white space only";
    input.GetParts().codeInput->Type("X");
    EXPECT_TRUE(migrate.Interactable()) << "at once";

    // None of these ids is blank, so the button can be tapped, yet each fails to parse: an inner
    // space, a letter, a value past 32 bits and a sign without digits.
    for (const char* userId : {"4 2", "42a", "99999999999", "+"}) {
        SCOPED_TRACE(userId);
        Type(input, userId, "CODE");
        ASSERT_TRUE(Tap("MigrationInputDialog", "Migration"));
        RunFrames(5);
        // No indicator and no second dialog: StartMigration returned before it started the
        // request, and it shows no message.
        EXPECT_FALSE(GlobalCanvas::IsConnecting());
        EXPECT_EQ(Stack().Count(), 1);
    }
    EXPECT_TRUE(Server().RequestsTo("/migration/migrate_strict").empty());

    PressBack();
    FinishAnimations();
    RunFrames(2);
    // OnBackKey is empty in this dialog, so only its Close button takes it off the stack.
    EXPECT_EQ(Top<MigrationCodeInputDialog>(), &input) << "the back key leaves the input dialog open";
    ASSERT_TRUE(Tap("MigrationInputDialog", "Close"));
    FinishAnimations();
    RunFrames(2);
    EXPECT_TRUE(Stack().Empty());
}

}  // namespace
