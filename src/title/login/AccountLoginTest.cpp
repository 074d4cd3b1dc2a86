/*
 * Drives the title's account step against the fixture's scripted server and checks both sides: the
 * requests that went out, and what the reply changed in the user save, the status flags and the
 * master-data stamp. Run performs one whole step and first empties the request log, so SentBody
 * and the request counts that follow concern that step alone. Several tests call Run twice, since
 * the first call registers the device and only then can the next one log in.
 */
#include "title/login/AccountLogin.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/PersistentData.h"
#include "masterdata/MasterData.h"
#include "net/ApplicationStatus.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "title/testing/TitleFixture.h"

namespace {

using Tarka::Network::ApiName;
using Tarka::Network::ApplicationStatus;

class AccountLoginTest : public title_testing::TitleFixture {
protected:
    // The flag is set before the base SetUp runs, so that the fixture is prepared with the server
    // wanted.
    void SetUp() override {
        withServer = true;
        TitleFixture::SetUp();
    }

    // Performs one account step to its end and returns its outcome. Frames and server replies have
    // to be pumped while the task waits, as the step suspends on its request.
    AccountLogin::Outcome Run() {
        Server().ClearRequests();
        engine::Task<AccountLogin::Outcome> task = AccountLogin::RegisterOrLogin();
        const bool ended = RunUntilServed([&] { return task.IsCompleted(); });
        EXPECT_TRUE(ended) << "the account step did not end";
        WaitUntilIdle();
        return task.Result();
    }
    nlohmann::json SentBody(const std::string& path) {
        const auto requests = Server().RequestsTo(path);
        EXPECT_EQ(requests.size(), 1u) << path;
        // With exceptions turned off, a body that is not JSON gives a discarded value instead of
        // throwing, and the caller's own checks then fail.
        return requests.empty() ? nlohmann::json() : nlohmann::json::parse(requests[0].body, nullptr, false);
    }
    static bool Exists(const std::string& path) { return engine::PersistentData::Exists(path); }
};

// Only the remainder counts: 10005 % 10000 is 5, so the name is "Player5" and not "Player0005",
// and 20000 leaves 0.
TEST_F(AccountLoginTest, TheDefaultNameTakesTheIdModulo10000WithoutLeadingZeros) {
    struct Case {
        int32_t id;
        const char* name;
    } const cases[] = {{1234567, "Player4567"},
                       {10005, "Player5"},
                       {100001, "Player1"},
                       {9999, "Player9999"},
                       {20000, "Player0"}};
    for (const Case& c : cases) EXPECT_EQ(AccountLogin::DefaultPlayerName(c.id), c.name) << c.id;
}

TEST_F(AccountLoginTest, AFreshDeviceRegistersNamesThePlayerAndResetsTheStamp) {
    ASSERT_TRUE(AccountLogin::NeedsRegister());
    // Raised beforehand so that finding it cleared after the step proves that the registration did
    // it.
    ApplicationStatus::SetShouldUpdateAsset(true);
    const AccountLogin::Outcome outcome = Run();
    ASSERT_EQ(outcome.result, AccountLogin::Result::Success);
    // A registration reply fills in no currency, so the outcome keeps its default amounts.
    EXPECT_EQ(outcome.currency.free_amount, 0);
    EXPECT_EQ(outcome.currency.paid_amount, 0);

    const nlohmann::json sent = SentBody("/register");
    EXPECT_EQ(sent["device"]["token"], "") << sent.dump();
    EXPECT_TRUE(Server().RequestsTo("/login").empty());

    const ProfileSave& profile = *User().Profile;
    EXPECT_EQ(profile.Id, 100001);
    EXPECT_FALSE(profile.Password.value_or("").empty());
    // 100001 % 10000 is 1.
    EXPECT_EQ(profile.UserName, "Player1");
    EXPECT_EQ(profile.Icon, 1);
    EXPECT_FALSE(ApplicationStatus::ShouldUpdateAsset());
    EXPECT_TRUE(UserSave::Exist());
    // Resetting the stamp writes this file, even though the stamp is 0 afterwards.
    EXPECT_TRUE(Exists("master/mst.pbs"));
    EXPECT_EQ(Tarka::Setting::MasterData::Instance().UpdatedAt(), 0);
    EXPECT_FALSE(AccountLogin::NeedsRegister());

    // The next start logs in with what was saved.
    ASSERT_EQ(Run().result, AccountLogin::Result::Success);
    const nlohmann::json login = SentBody("/login");
    EXPECT_EQ(login["user_id"], 100001);
    EXPECT_EQ(login["password"], *profile.Password);
    EXPECT_TRUE(Server().RequestsTo("/register").empty());
}

TEST_F(AccountLoginTest, ALoginReplyNeverChangesTheSavedCredentials) {
    ASSERT_EQ(Run().result, AccountLogin::Result::Success);
    const std::string password = *User().Profile->Password;
    // The scripted reply names another user and password, to be ignored, next to a currency that
    // must come through. It has no bundle list, which the flag check at the end relies on.
    Server().Script(
        ApiName::AccountLogin,
        devserver::ScriptedReply::Ok(
            R"({"user_id":7,"password":"other","virtual_currency":{"free_amount":3,"paid_amount":4}})"));
    ApplicationStatus::SetShouldUpdateAsset(true);
    const AccountLogin::Outcome outcome = Run();
    ASSERT_EQ(outcome.result, AccountLogin::Result::Success);
    EXPECT_EQ(outcome.currency.free_amount, 3);
    EXPECT_EQ(outcome.currency.paid_amount, 4);
    EXPECT_EQ(User().Profile->Id, 100001);
    EXPECT_EQ(User().Profile->Password, password);
    EXPECT_FALSE(ApplicationStatus::ShouldUpdateAsset()) << "a reply without a bundle list still clears it";
}

// The save file exists in both cases, so it is the validity of the stored user that decides: one
// has a bad id with a password, the other a good id without one.
TEST_F(AccountLoginTest, ASaveWithoutAValidAccountRegistersAgain) {
    struct Case {
        const char* what;
        int32_t id;
        std::string password;
    } const cases[] = {{"id -1", -1, "secret"}, {"empty password", 100001, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        User().UpdateUser(c.id, c.password);
        // Marks the old player, so that the check after the step can tell that registering
        // replaced the name.
        User().Profile->UserName = "Kept";
        ASSERT_TRUE(User().Save());
        ASSERT_TRUE(AccountLogin::NeedsRegister());
        ASSERT_EQ(Run().result, AccountLogin::Result::Success);
        EXPECT_EQ(Server().RequestsTo("/register").size(), 1u);
        EXPECT_TRUE(Server().RequestsTo("/login").empty());
        EXPECT_NE(User().Profile->UserName, "Kept");
        EXPECT_TRUE(User().IsValidUser());
    }
}

TEST_F(AccountLoginTest, MaintenanceShowsNoClientDialogOtherFailuresDo) {
    // The order matters: neither failure of the first pass stores credentials, so the device is
    // still unregistered when the second pass registers it and goes on to test the login.
    for (bool registered : {false, true}) {
        SCOPED_TRACE(registered ? "login" : "register");
        if (registered) {
            ASSERT_EQ(Run().result, AccountLogin::Result::Success);
        }
        const ApiName api = registered ? ApiName::AccountLogin : ApiName::AccountRegister;

        Server().Script(api, devserver::ScriptedReply::Maintenance());
        EXPECT_EQ(Run().result, AccountLogin::Result::Maintenance);
        EXPECT_EQ(Stack().Top(), nullptr) << "the title shows its own notice";

        Server().Script(api, devserver::ScriptedReply::Error(500, 9999));
        EXPECT_EQ(Run().result, AccountLogin::Result::Failed);
        ASSERT_NE(Stack().Top(), nullptr);
        // The fixture's counter runs on through both passes, so the tap is measured as a
        // difference.
        const int before = titleTransitions;
        ASSERT_TRUE(Tap("CommonMessageSmall", "Ok"));
        RunFrames(30);
        EXPECT_EQ(titleTransitions, before + 1);
    }
}

}  // namespace
