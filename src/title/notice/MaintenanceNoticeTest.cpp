/*
 * Tests the maintenance check in two ways: the parser directly on a table of strings, and the
 * whole check against a development server whose notice file, replies and availability are set per
 * case. The fixture's helper runs a check, reads the message it put on the stack and clears the
 * stack, so several checks can follow each other in one test.
 */
#include "title/notice/MaintenanceNotice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "devserver/NoticeSide.h"
#include "title/testing/NoticeFixture.h"

namespace {

class MaintenanceNoticeTest : public title_testing::NoticeFixture {
protected:
    // Runs the check to its end and reads the message it left on the stack, then closes it.
    std::pair<std::string, std::string> CheckAndReadMessage() {
        Await(MaintenanceNotice::CheckMaintenance());
        EXPECT_EQ(Connecting(), 0) << "the connecting scope is released";
        CommonMessage* message = TopMessage();
        if (!message) {
            // ASSERT macros cannot be used in a function that returns a value, so the failure is
            // recorded and an empty pair returned instead of going on with a null message.
            ADD_FAILURE() << "no message shown";
            return {};
        }
        EXPECT_EQ(message->GetGameObject().Name(), "CommonMessageSmall");
        // The texts are copied out before the stack is cleared, so the result does not depend on
        // the message staying open.
        std::pair<std::string, std::string> texts{message->GetParts().title->GetText(),
                                                  message->GetParts().bodyText->GetText()};
        Stack().Clear();
        return texts;
    }
};

// A plain TEST: the parser works on its argument alone and needs neither server nor engine.
TEST(MaintenanceEndTimeTest, ReadsOneSigned32BitDecimalIntegerWithWhiteSpaceAround) {
    // The rows include both ends of the 32-bit range and one step past the upper one, and texts
    // that begin with a valid number but do not end with it, such as "0x10".
    const struct {
        const char* body;
        std::optional<int32_t> time;
    } cases[] = {
        {"1699999980", 1699999980},
        {"1699999980\n", 1699999980},
        {" \t1699999980\r\n", 1699999980},
        {"+12", 12},
        {"-12", -12},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"4102444800", std::nullopt},
        {"", std::nullopt},
        {"\n", std::nullopt},
        {"12 34", std::nullopt},
        {"0x10", std::nullopt},
        {"1e5", std::nullopt},
        {"+-1", std::nullopt},
        {"+", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    // The body is streamed so that a failure names its row.
    for (const auto& c : cases) EXPECT_EQ(MaintenanceNotice::ParseEndTime(c.body), c.time) << c.body;
}

TEST_F(MaintenanceNoticeTest, ThePlannedEndIsShownInTheDevicesTimeZone) {
    // 07:13 on 15 November 2023 in Tokyo is 22:13 on the 14th in UTC.
    UseTimeZone("Asia/Tokyo");
    // The trailing newline takes the trimming through the full request as well. Tokyo is nine
    // hours ahead of UTC, so a conversion that ignored the zone would show both another hour and
    // another day.
    Server().Notice().SetMaintenanceText("1699999980\n");
    const auto [title, body] = CheckAndReadMessage();
    EXPECT_EQ(title, TextManager::Get("ui_api_maintenance"));
    EXPECT_EQ(body, "Maintenance is planned to end at 07:13 on 11/15.");

    const auto requests = Server().Notice().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/notice/production/maintenance.txt");
    // A plain web request: nothing of the game server's calls goes with it.
    for (const char* field : {"X-QUENDALIX", "X-Datatable-Updated-At", "X-Asset-Updated-At", "Cookie"})
        EXPECT_EQ(requests[0].Header(field), nullptr) << field;
    // The game server's own request log stays empty, apart from the notice log read above.
    EXPECT_TRUE(Server().Requests().empty());
}

TEST_F(MaintenanceNoticeTest, EveryOtherAnswerGivesTheConnectionMessage) {
    const std::string connection = TextManager::Get("ui_api_error_connection");
    // No value in the file field stands for a file that does not exist, unlike an empty string,
    // which is a file without content.
    const struct {
        const char* name;
        std::optional<std::string> file;
    } cases[] = {
        {"an end past the 32-bit range (2100)", "4102444800"},
        {"a missing file", std::nullopt},
        {"an empty body", ""},
        {"a body that is no number", "<html>maintenance</html>"},
    };
    for (const auto& c : cases) {
        Server().Notice().SetMaintenanceText(c.file);
        const auto [title, body] = CheckAndReadMessage();
        EXPECT_EQ(title, "") << c.name;
        EXPECT_EQ(body, connection) << c.name;
    }

    // The file holds a readable time, so the connection message can only come from the scripted
    // reply.
    Server().Notice().SetMaintenanceText("1699999980");
    Server().Notice().Script("maintenance.txt", devserver::ScriptedReply::EmptyError(500));
    EXPECT_EQ(CheckAndReadMessage().second, connection) << "an error status";

    // Comes last, because the stopped server could not answer the cases above.
    Server().Stop();
    EXPECT_EQ(CheckAndReadMessage().second, connection) << "no connection";
}

}  // namespace
