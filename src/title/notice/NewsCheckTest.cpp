#include "title/notice/NewsCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "app/text/Language.h"
#include "devserver/NoticeSide.h"
#include "engine/platform/PersistentData.h"
#include "net/NetworkClient.h"
#include "playerdata/UserManager.h"
#include "store/SaveName.h"
#include "title/testing/NoticeFixture.h"

namespace {

using devserver::NoticeSide;

// 2024-01-01 00:00:00 and 2024-01-02 00:00:00 GMT.
constexpr int64_t kFirst = NoticeSide::DefaultNewsModifiedAt;
// One day later: 86400 seconds, which is the step from the Monday text below to the Tuesday one.
constexpr int64_t kSecond = kFirst + 86400;
constexpr const char* kFirstText = "Mon, 01 Jan 2024 00:00:00 GMT";
constexpr const char* kSecondText = "Tue, 02 Jan 2024 00:00:00 GMT";

class NewsCheckTest : public title_testing::NoticeFixture {
protected:
    static NotificationSave::NewsData& News() { return UserManager::Instance().Notification->News(); }

    // Runs one check; the If-Modified-Since it sent, or "" without one.
    std::string Check() {
        // Earlier requests are dropped so that the count below is this check's alone.
        Server().Notice().ClearRequests();
        Await(NewsCheck::FetchNewsUpdate());
        EXPECT_EQ(Connecting(), 0);
        const auto requests = Server().Notice().Requests();
        EXPECT_EQ(requests.size(), 1u);
        // EXPECT_EQ does not stop the helper, so an empty log has to leave before requests[0] is
        // read.
        if (requests.empty()) return "";
        EXPECT_EQ(requests[0].method, "HEAD");
        const std::string* since = requests[0].Header("If-Modified-Since");
        return since ? *since : "";
    }
};

TEST_F(NewsCheckTest, RecordsTheLastChangeAndAsksOnlyForALaterOne) {
    ASSERT_EQ(News().LastModifiedAt, 0);
    EXPECT_EQ(Check(), "") << "nothing stored, no condition";
    EXPECT_EQ(News().LastModifiedAt, kFirst);

    EXPECT_EQ(Check(), kFirstText) << "the received text comes back exactly";
    EXPECT_EQ(News().LastModifiedAt, kFirst) << "304 changes nothing";

    // The page is now newer than the stored time: the condition sent is still the first day, and
    // the reply moves the record on to the second.
    Server().Notice().SetPage(NoticeSide::NewsPath("en"), "<p>more news</p>", kSecond);
    EXPECT_EQ(Check(), kFirstText);
    EXPECT_EQ(News().LastModifiedAt, kSecond);

    Server().Notice().SetPage(NoticeSide::NewsPath("en"), "<p>undated</p>", std::nullopt);
    EXPECT_EQ(Check(), kSecondText);
    EXPECT_EQ(News().LastModifiedAt, kSecond) << "a 200 without Last-Modified changes nothing";

    Server().Notice().Script(NoticeSide::NewsPath("en"), devserver::ScriptedReply::EmptyError(500));
    Check();
    Server().Notice().Script(NoticeSide::NewsPath("en"),
                             {.contentType = "text/html", .headers = {{"Last-Modified", "yesterday"}}});
    Check();
    EXPECT_EQ(News().LastModifiedAt, kSecond) << "an error status or an unreadable date change nothing";

    Server().Stop();
    // Awaited directly, since Check expects one logged request and a stopped server logs none.
    Await(NewsCheck::FetchNewsUpdate());
    EXPECT_EQ(News().LastModifiedAt, kSecond) << "no connection changes nothing";
    EXPECT_EQ(Connecting(), 0);

    // Kept in memory only: the next save of the record writes it.
    EXPECT_FALSE(engine::PersistentData::Exists(SaveName::Notification));
}

TEST_F(NewsCheckTest, TheStoredTimeIsTheTrueInstantInEveryTimeZone) {
    for (const char* zone : {"UTC", "Asia/Tokyo", "America/Los_Angeles"}) {
        UseTimeZone(zone);
        // Without the reset the second zone would start from a stored time, and its first check
        // would already send a condition.
        News() = {};
        Check();
        // A date read as local time would be off by the zone's offset, 32400 seconds in Tokyo. The
        // second check covers the way back from the stored time to text.
        EXPECT_EQ(News().LastModifiedAt, kFirst) << zone;
        EXPECT_EQ(Check(), kFirstText) << zone;
        EXPECT_EQ(News().LastModifiedAt, kFirst) << zone;
    }
}

TEST_F(NewsCheckTest, AsksForThePageOfTheCurrentLanguageWithNoneOfTheGameServersFields) {
    // A session with the game server, whose cookie must stay with it.
    auto client = Tarka::Network::NetworkClient::CreatePost(Tarka::Network::ApiName::AccountRegister);
    ASSERT_EQ(Await(client->Send()), Tarka::Network::NetworkClient::RequestResult::Success);

    Tarka::DataType::Language::Current = "ja";
    Check();
    const auto requests = Server().Notice().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/notice/production/ja/notice/index.html");
    for (const char* field : {"X-QUENDALIX", "X-Datatable-Updated-At", "X-Asset-Updated-At", "Cookie"})
        EXPECT_EQ(requests[0].Header(field), nullptr) << field;
    EXPECT_EQ(News().LastModifiedAt, kFirst);
}

}  // namespace
