/*
 * Checks the master-data download from the scripted reply to its effects on the text store, the
 * table store, the cached files, the update flag and the dialogs. Payload and Reply build a
 * complete answer that single cases then damage, and Refresh runs one download and records how it
 * ended. The success tests look at what is installed and which files appear. The failure test
 * installs a known state first and then expects every bad reply to leave its stamp, texts and held
 * table in place.
 */
#include "title/login/DataTableRefresh.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/text/Language.h"
#include "app/text/TextManager.h"
#include "engine/core/CancellationToken.h"
#include "engine/platform/Device.h"
#include "engine/platform/PersistentData.h"
#include "masterdata/DataTableProperty.h"
#include "masterdata/MasterData.h"
#include "net/ApplicationStatus.h"
#include "net/messages/DatatableMessages.h"
#include "net/messages/MessageCodec.h"
#include "title/testing/TitleFixture.h"

namespace {

using Tarka::Network::ApiName;
using Tarka::Network::ApplicationStatus;
using Tarka::Setting::MasterData;

// Every table present, one setting row, and both languages' texts; `tag` marks the texts.
std::shared_ptr<RemoteMasterData> Payload(const std::string& tag) {
    auto payload = std::make_shared<RemoteMasterData>();
    // Walks the table list itself, so a table added there is covered here too; "[]" is a table
    // that is present but has no rows.
    DataTableProperty::ForEachTable(DataTableProperty{},
                                    [&](auto&, auto member) { (*payload).*member = "[]"; });
    payload->setting = R"([{"id":1,"heart_recover_sec":1800}])";
    // The tag is spliced between two raw strings: tag "1" gives {"greeting":"konnichiwa 1"}, so a
    // test can read from the live text which reply was installed.
    payload->text_ja = R"({"greeting":"konnichiwa )" + tag + R"("})";
    payload->text_en = R"({"greeting":"hello )" + tag + R"("})";
    return payload;
}

// The reply of Payload(tag), changed by `change` when given.
std::string Reply(const std::string& tag, int32_t updatedAt,
                  const std::function<void(RemoteMasterData&)>& change = {}) {
    Tarka::Response::DatatableGet reply;
    reply.datatable = std::make_shared<Tarka::Definition::Datatable>();
    reply.datatable->values = Payload(tag);
    // Runs on the finished payload just before encoding, so a case can spoil or drop a single
    // field; the default empty function is skipped.
    if (change) change(*reply.datatable->values);
    reply.datatable->updated_at = updatedAt;
    return Tarka::Network::MessageCodec::ToJson(reply);
}

class DataTableRefreshTest : public title_testing::TitleFixture {
protected:
    void SetUp() override {
        withServer = true;
        TitleFixture::SetUp();
    }

    // Runs one refresh to its end; its status.
    engine::TaskStatus Refresh(const std::string& suffix) {
        // Leaves only this refresh's request for SentSuffix to find.
        Server().ClearRequests();
        engine::Task<void> task = DataTableRefresh::LoadDataTable(suffix);
        const bool ended = RunUntilServed([&] { return task.IsCompleted(); });
        EXPECT_TRUE(ended) << "the refresh did not end";
        WaitUntilIdle();
        // Cleared on each run, so that an earlier failure cannot pass for this one's.
        failureShown = false;
        // Both a failure the player was told of and a plain cancellation may end as Canceled.
        // Asking for the result throws the stored exception, and its type tells them apart; any
        // other type leaves failureShown false.
        if (task.Status() == engine::TaskStatus::Canceled) {
            try {
                task.Result();
            } catch (const engine::FailureShownException&) {
                failureShown = true;
            } catch (...) {
            }
        }
        return task.Status();
    }
    // Whether the last refresh ended as a failure the player was told of.
    bool failureShown = false;
    // The query of the one "/datatable" request, such as "suffix=en"; a different number of
    // requests fails the test.
    std::string SentSuffix() {
        const auto requests = Server().RequestsTo("/datatable");
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? "" : requests[0].query;
    }
    // How many connecting scopes are open; 0 after a refresh shows that its scope was closed
    // again, on failure as well.
    static int32_t Connecting() { return Nimbel::UI::GlobalCanvas::Instance()->ConnectingCount(); }
    static bool Exists(const std::string& path) { return engine::PersistentData::Exists(path); }
};

// The device's language differs from the current one in the first two rows, so passing the suffix
// through cannot be confused with falling back. "EN" is not sent as it stands: the match is on the
// exact lower-case suffix.
TEST(DataTableRefreshSuffixTest, ShippedLanguagesGoAsTheyAreOthersTakeTheDevicesDefault) {
    struct Case {
        const char* current;
        engine::SystemLanguage device;
        const char* sent;
    } const cases[] = {
        {"ja", engine::SystemLanguage::English, "ja"},  {"en", engine::SystemLanguage::Japanese, "en"},
        {"", engine::SystemLanguage::Japanese, "ja"},   {"", engine::SystemLanguage::English, "en"},
        {"fr", engine::SystemLanguage::Japanese, "ja"}, {"EN", engine::SystemLanguage::English, "en"},
    };
    // The device language outlives the test, so it is put back at the end for the tests that
    // follow.
    const engine::SystemLanguage before = engine::Device::Language();
    for (const Case& c : cases) {
        engine::Device::SetLanguage(c.device);
        EXPECT_EQ(DataTableRefresh::RequestSuffix(c.current), c.sent) << "current \"" << c.current << "\"";
    }
    engine::Device::SetLanguage(before);
}

TEST_F(DataTableRefreshTest, InstallsBothTextsTheTablesAndTheStampAndClearsTheFlag) {
    ApplicationStatus::SetShouldUpdateDatatable(true);
    Server().Script(ApiName::DatatableGet, devserver::ScriptedReply::Ok(Reply("1", 1700000000)));
    ASSERT_EQ(Refresh("en"), engine::TaskStatus::Succeeded);

    EXPECT_EQ(SentSuffix(), "suffix=en");
    EXPECT_TRUE(Exists("master/text_ja.ls"));
    EXPECT_TRUE(Exists("master/text_en.ls"));
    EXPECT_EQ(TextManager::Get("greeting"), "hello 1") << "only the current language is live";
    EXPECT_TRUE(MasterData::HasData());
    // The stamp comes from the reply's updated_at, and later requests are judged by it.
    EXPECT_EQ(MasterData::Instance().UpdatedAt(), 1700000000);
    EXPECT_TRUE(Exists("master/mst.pbs"));
    EXPECT_FALSE(ApplicationStatus::ShouldUpdateDatatable());
    EXPECT_EQ(Connecting(), 0);

    // An unshipped language asks for the device's default and makes its texts live.
    engine::Device::SetLanguage(engine::SystemLanguage::Japanese);
    Server().Script(ApiName::DatatableGet, devserver::ScriptedReply::Ok(Reply("2", 1700000000)));
    ASSERT_EQ(Refresh(""), engine::TaskStatus::Succeeded);
    // Put back before the checks; the Japanese text below still shows, as the live texts were
    // chosen when the refresh installed them.
    engine::Device::SetLanguage(engine::SystemLanguage::English);
    EXPECT_EQ(SentSuffix(), "suffix=ja");
    EXPECT_EQ(TextManager::Get("greeting"), "konnichiwa 2");
}

// The reply's stamp 0 equals the one already held, so nothing about the stamp changes and its file
// is not created, while the tables are still installed.
TEST_F(DataTableRefreshTest, AnEqualStampRebuildsTheTablesButWritesNoStampFile) {
    ASSERT_EQ(MasterData::Instance().UpdatedAt(), 0);
    Server().Script(ApiName::DatatableGet, devserver::ScriptedReply::Ok(Reply("1", 0)));
    ASSERT_EQ(Refresh("en"), engine::TaskStatus::Succeeded);
    EXPECT_TRUE(MasterData::HasData());
    EXPECT_FALSE(Exists("master/mst.pbs"));
}

TEST_F(DataTableRefreshTest, AFailedDownloadCancelsAndKeepsWhatWasThere) {
    // The state that each case must leave alone: text "hello old" and stamp 5. The bad replies
    // carry "new" and 9 where they get that far, so anything installed from them would show.
    Server().Script(ApiName::DatatableGet, devserver::ScriptedReply::Ok(Reply("old", 5)));
    ASSERT_EQ(Refresh("en"), engine::TaskStatus::Succeeded);

    // Compared after each case to show that no failed download put another Banner table in its
    // place.
    const auto heldBanner = MasterData::Instance().Master().Banner;
    struct Case {
        const char* what;
        devserver::ScriptedReply reply;
        bool connectionMessage;  // the refresh's own message, for a success it cannot use
        const char* window;
        // Set in the last row only, whose reply is good and fails at the device's storage instead.
        bool failCacheWrite = false;
    } const cases[] = {
        {"server error", devserver::ScriptedReply::Error(500, 2051, "DatatableNotFound"), false,
         "CommonMessageSmall"},
        {"maintenance", devserver::ScriptedReply::Maintenance(), false, "CommonMessage"},
        {"no datatable", devserver::ScriptedReply::Ok("{}"), true, "CommonMessageSmall"},
        {"no values", devserver::ScriptedReply::Ok(R"({"datatable":{"updated_at":9}})"), true,
         "CommonMessageSmall"},
        {"not JSON", devserver::ScriptedReply::Ok("<html>busy</html>"), true, "CommonMessageSmall"},
        {"cut off", devserver::ScriptedReply::Ok(Reply("new", 9).substr(0, 200)), true, "CommonMessageSmall"},
        {"a float for the stamp",
         devserver::ScriptedReply::Ok(R"({"datatable":{"values":{},"updated_at":9.5}})"), true,
         "CommonMessageSmall"},
        {"a null table after good ones",
         devserver::ScriptedReply::Ok(Reply("new", 9, [](RemoteMasterData& p) { p.setting = "null"; })), true,
         "CommonMessageSmall"},
        {"a text that is not an object",
         devserver::ScriptedReply::Ok(Reply("new", 9, [](RemoteMasterData& p) { p.text_en = "[1]"; })), true,
         "CommonMessageSmall"},
        // Without texts the first write is the first table's cache.
        {"a table cache that cannot be written",
         devserver::ScriptedReply::Ok(Reply("new", 9,
                                            [](RemoteMasterData& p) {
                                                p.text_ja.reset();
                                                p.text_en.reset();
                                            })),
         true, "CommonMessageSmall", true},
    };
    // The cases share one set of stores without a reset between them, so a case that let something
    // through would also fail the ones after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Raised again for each case, because an earlier reply may have changed it.
        ApplicationStatus::SetShouldUpdateDatatable(true);
        Server().Script(ApiName::DatatableGet, c.reply);
        const int transitionsBefore = titleTransitions;
        // Armed right before the refresh, so that the failure hits the refresh's first write and
        // not one made by the setup.
        if (c.failCacheWrite) engine::PersistentData::FailNext(engine::FileOperation::Write);
        EXPECT_EQ(Refresh("en"), engine::TaskStatus::Canceled);
        EXPECT_TRUE(failureShown);
        // A successful reply sets the flag from its own headers; a failed one leaves it raised.
        if (!c.connectionMessage) {
            EXPECT_TRUE(ApplicationStatus::ShouldUpdateDatatable());
        }
        // The stamp must stay old in the cache failure too: with 9 stored, the server would not be
        // asked for these tables again.
        EXPECT_EQ(MasterData::Instance().UpdatedAt(), 5);
        EXPECT_TRUE(MasterData::HasData());
        // In the text case the tables and the Japanese texts are fine and only the English one is
        // bad; the old greeting shows that decoding comes before installing.
        EXPECT_EQ(TextManager::Get("greeting"), "hello old");
        EXPECT_EQ(MasterData::Instance().Master().Banner, heldBanner);
        EXPECT_EQ(Connecting(), 0);
        // Whatever dialog is up (the client's or the refresh's) returns to the title when it closes.
        ASSERT_NE(Stack().Top(), nullptr);
        // For the other cases the client chose the wording, so only the refresh's own message is
        // compared.
        if (c.connectionMessage) {
            EXPECT_EQ(TopBody(), TextManager::Get("ui_api_error_connection"));
        }
        // The window differs by case: maintenance opens "CommonMessage", the rest the small one.
        ASSERT_TRUE(Tap(c.window, "Ok"));
        RunFrames(30);
        // Exactly one transition: a second dialog or a doubled callback would make it more.
        EXPECT_EQ(titleTransitions, transitionsBefore + 1);
    }
}

}  // namespace
