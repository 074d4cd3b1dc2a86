/*
 * Runs a real server for each test and reads its notice pages over HTTP. The tests change what is
 * served through server.Notice() while the server runs, and then compare status, headers and body.
 * Between them they cover the maintenance file, conditional requests, scripted replies and the
 * pages present at the start.
 */
#include "devserver/NoticeSide.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "devserver/DevServer.h"

namespace devserver {
namespace {

// Talks to the stand-in's notice side with cpp-httplib's own client, without the API's hash or stamps.
class NoticeSideTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }
    void TearDown() override { server.Stop(); }

    // Each call makes its own client, so no connection is shared between requests. The result is
    // empty when no answer came, which is why tests assert it before the first use.
    httplib::Result Get(const std::string& path, httplib::Headers headers = {}) {
        httplib::Client client("127.0.0.1", server.Port());
        return client.Get(path.c_str(), headers);
    }
    httplib::Result Head(const std::string& path, httplib::Headers headers = {}) {
        httplib::Client client("127.0.0.1", server.Port());
        return client.Head(path.c_str(), headers);
    }

    DevServer server{{.requestHashKey = "0123456789abcdef0123456789abcdef"}};
};

TEST_F(NoticeSideTest, ServesTheMaintenanceFileOnlyWhileOneIsSet) {
    EXPECT_EQ(server.NoticeDomain(), server.BaseUrl() + "/notice");
    auto missing = Get("/notice/production/maintenance.txt");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);

    server.Notice().SetMaintenanceText("1700086400\n");
    auto set = Get("/notice/production/maintenance.txt");
    EXPECT_EQ(set->status, 200);
    EXPECT_EQ(set->body, "1700086400\n");

    server.Notice().SetMaintenanceText(std::nullopt);
    EXPECT_EQ(Get("/notice/production/maintenance.txt")->status, 404);
    EXPECT_EQ(Get("/notice/production/ja/notice/missing.html")->status, 404);
    // The four are the request before the text was set, the one while it was set, the one after
    // its removal, and the one for missing.html. Unanswered paths count as well.
    EXPECT_EQ(server.Notice().Requests().size(), 4u);
    EXPECT_TRUE(server.Requests().empty()) << "the API's log holds none of them";
}

TEST_F(NoticeSideTest, TheNewsPageAnswersNotModifiedToADateThatIsNotOlder) {
    // 1700086400 is Wed, 15 Nov 2023 22:13:20 GMT, the date that the cases below lie around: the
    // same second gives 304, one second earlier gives 200.
    server.Notice().SetPage(NoticeSide::NewsPath("en"), "<p>news</p>", 1700086400);
    const std::string news = "/notice/production/en/notice/index.html";
    const struct {
        const char* since;
        int status;
    } cases[] = {
        {nullptr, 200},
        {"Wed, 15 Nov 2023 22:13:20 GMT", 304},  // the page's own date
        {"Thu, 16 Nov 2023 00:00:00 GMT", 304},
        {"Wed, 15 Nov 2023 22:13:19 GMT", 200},
        {"15 Nov 2023", 200},  // a date that does not read is no condition
    };
    for (const auto& c : cases) {
        httplib::Headers headers;
        if (c.since) headers.emplace("If-Modified-Since", c.since);
        auto head = Head(news, headers);
        ASSERT_TRUE(head) << (c.since ? c.since : "none");
        EXPECT_EQ(head->status, c.status) << (c.since ? c.since : "none");
        // Checked in every case, so a 304 must carry the page's date as well.
        EXPECT_EQ(head->get_header_value("Last-Modified"), "Wed, 15 Nov 2023 22:13:20 GMT");
        // A HEAD reply has no body whatever its status, so the GET after the loop checks the
        // content.
        EXPECT_TRUE(head->body.empty());
    }
    auto get = Get(news);
    EXPECT_EQ(get->status, 200);
    EXPECT_EQ(get->body, "<p>news</p>");

    server.Notice().SetPage(NoticeSide::NewsPath("en"), "<p>news</p>", std::nullopt);
    // This date gave 304 in the cases above. It gives 200 now because the page has no date to
    // compare it with.
    auto undated = Head(news, {{"If-Modified-Since", "Thu, 16 Nov 2023 00:00:00 GMT"}});
    EXPECT_EQ(undated->status, 200);
    EXPECT_FALSE(undated->has_header("Last-Modified"));

    server.Notice().Script(NoticeSide::NewsPath("en"), ScriptedReply::EmptyError(500));
    // The first request uses up the scripted reply, and the second gets the stored page again.
    EXPECT_EQ(Head(news)->status, 500);
    EXPECT_EQ(Head(news)->status, 200) << "a scripted reply serves once";
}

TEST_F(NoticeSideTest, StartsWithDatedNewsPagesInBothLanguages) {
    for (const char* language : {"ja", "en"}) {
        auto head = Head("/notice/production/" + NoticeSide::NewsPath(language));
        ASSERT_TRUE(head);
        EXPECT_EQ(head->status, 200) << language;
        // This is DefaultNewsModifiedAt, 1704067200, written as an HTTP date.
        EXPECT_EQ(head->get_header_value("Last-Modified"), "Mon, 01 Jan 2024 00:00:00 GMT");
    }
}

}  // namespace
}  // namespace devserver
