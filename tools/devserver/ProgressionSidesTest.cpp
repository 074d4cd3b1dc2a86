#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/DailyEventSide.h"
#include "devserver/DevServer.h"
#include "devserver/ItemLedger.h"
#include "devserver/MasterFixture.h"
#include "devserver/QuestSide.h"

namespace devserver {
namespace {

using Json = nlohmann::json;

RecordedRequest Body(const Json& body) {
    RecordedRequest request;
    request.method = "POST";
    request.body = body.dump();
    return request;
}

int ErrorCode(const ScriptedReply& reply) {
    return reply.status == 200 ? 0 : Json::parse(reply.body).value("code", -1);
}

// By the fixture's quests: quest 1 asks for 1 rope (material 1) and pays no item, quest 4 asks for 1 paint
// (material 2) and pays 10 rubies.
TEST(QuestSideTest, ACompletionTakesTheRequestedItemsAndPaysTheRewardOnce) {
    ItemLedger items;
    QuestSide quests(items);
    items.Grant(7, 5, 2, 3);
    const struct {
        const char* name;
        Json body;
        int code;
    } cases[] = {
        {"no quest id", Json::object(), 1002},       {"a quest the table lacks", {{"quest_id", 99}}, 2151},
        {"items not held", {{"quest_id", 1}}, 2153}, {"held", {{"quest_id", 4}}, 0},
        {"done already", {{"quest_id", 4}}, 2152},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorCode(quests.Complete(7, Body(c.body))), c.code) << c.name;
    const auto held = items.ItemSet(7)["contents"];
    EXPECT_EQ(held["5"]["2"], 2);
    EXPECT_EQ(held["1"]["0"], 10);
    EXPECT_EQ(quests.Completed(7), std::vector<int32_t>{4});
    EXPECT_EQ(Json::parse(quests.Status(7).body), Json({{"completed_quest_ids", {4}}}));
}

// The devserver program's accounts start with the quests that the fixture's tutorial guides through
// (quest 1, which releases spot 2): a status lists them, a completion adds to them and cannot do one again,
// and an account given its own list keeps that.
TEST(QuestSideTest, AnAccountStartsWithTheTutorialsQuestsUntilItHasItsOwnList) {
    const std::vector<int32_t> tutorial = MasterFixture::TutorialQuests(MasterFixture::DefaultTablesFolder());
    ASSERT_EQ(tutorial, std::vector<int32_t>{1});
    ItemLedger items;
    QuestSide quests(items);
    quests.SetStartingCompleted(tutorial);
    items.Grant(7, 5, 1, 1);
    items.Grant(7, 5, 2, 1);
    EXPECT_EQ(Json::parse(quests.Status(7).body), Json({{"completed_quest_ids", {1}}}));
    EXPECT_EQ(ErrorCode(quests.Complete(7, Body({{"quest_id", 1}}))), 2152) << "done in the tutorial";
    EXPECT_EQ(ErrorCode(quests.Complete(7, Body({{"quest_id", 4}}))), 0);
    EXPECT_EQ(quests.Completed(7), (std::vector<int32_t>{1, 4}));
    quests.SetCompleted(8, {});
    EXPECT_TRUE(quests.Completed(8).empty());
    EXPECT_EQ(quests.Completed(9), tutorial);
}

TEST(DailyEventSideTest, APaidOpeningSpendsTheRubiesAndIsToldByTheNextStatus) {
    ItemLedger items;
    DailyEventSide event(items);
    event.SetNow(1700000000);
    items.Receive(7, 1, 0, 25);
    EXPECT_EQ(Json::parse(event.Status(7).body), Json({{"opened_at", 0}, {"now", 1700000000}}));
    EXPECT_EQ(ErrorCode(event.Open(7, Body({{"virtual_currency_amount", 30}}))), 2171);
    const ScriptedReply opened = event.Open(7, Body({{"virtual_currency_amount", 20}}));
    ASSERT_EQ(opened.status, 200);
    EXPECT_EQ(
        Json::parse(opened.body),
        Json({{"opened_at", 1700000000}, {"virtual_currency", {{"free_amount", 5}, {"paid_amount", 0}}}}));
    EXPECT_EQ(Json::parse(event.Status(7).body)["opened_at"], 1700000000);
    EXPECT_EQ(ErrorCode(event.Open(7, Body({{"virtual_currency_amount", -1}}))), 1002);
}

}  // namespace
}  // namespace devserver
