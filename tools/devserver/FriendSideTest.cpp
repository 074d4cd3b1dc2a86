/*
 * Checks the follow lists, the id search and the friends' trunk openings by calling the friend
 * side directly, without a running server. Each test starts from a fresh ledger and friend side,
 * and judges replies by their status and parsed JSON body. The two objects meet in the trunk test,
 * where rubies are put in and read through the ledger while openings change them through the
 * friend side. Expected ids and rewards rest on the fixed cast and trunk table, so a change to
 * either shows up here.
 */
#include "devserver/FriendSide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/ItemLedger.h"

namespace devserver {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::int32_t kUser = 100001;

// Keeps the order of the list, so comparing its result checks the order of the entries as well as
// their presence.
std::vector<std::int32_t> Ids(const Json& list) {
    std::vector<std::int32_t> ids;
    for (const Json& entry : list) ids.push_back(entry["user_id"].get<std::int32_t>());
    return ids;
}

class FriendSideTest : public ::testing::Test {
protected:
    Json Home() {
        Json home = Json::object();
        friends.AddHomeFields(kUser, home);
        return home;
    }
    // Needs an account the ledger already holds: an unknown one has empty contents, and converting
    // the resulting null to a number throws.
    std::int32_t Rubies() { return items.ItemSet(kUser)["contents"]["1"]["0"].get<std::int32_t>(); }

    // Declared before friends, which is built on it; members are destroyed in reverse order, so
    // the ledger outlives its user.
    ItemLedger items;
    FriendSide friends{items};
};

TEST_F(FriendSideTest, ANewAccountsListsHaveOnePlayerInBothAndTheRestRecommended) {
    const Json home = Home();
    EXPECT_EQ(Ids(home["following"]), (std::vector<std::int32_t>{200001, 200002}));
    EXPECT_EQ(Ids(home["followers"]), (std::vector<std::int32_t>{200002, 200003, 200004, 200005}));
    EXPECT_TRUE(home["following"][1]["followed_by"].get<bool>()) << "Briony follows back";
    EXPECT_TRUE(home["followers"][0]["following"].get<bool>());
    EXPECT_FALSE(home["followers"][1]["following"].get<bool>());
    EXPECT_EQ(home["trunk_status"]["others"], (Json{{"opened", 0}, {"limit", FriendSide::OthersTrunkLimit}}));

    const Json recommended = Json::parse(friends.Recommended(kUser).body)["recommended"];
    EXPECT_EQ(Ids(recommended), (std::vector<std::int32_t>{200003, 200004, 200005, 200006, 200007}));
}

TEST_F(FriendSideTest, FollowingMovesAPlayerBetweenTheListsAndRefusesWhatCannotBeDone) {
    const struct {
        bool follow;
        const char* body;
        int status;
    } steps[] = {
        {true, R"({"user_id":200006})", 200},   {true, R"({"user_id":200006})", 400},  // already followed
        {true, R"({"user_id":999})", 400},                                             // nobody
        {true, R"({"user_id":"200007"})", 400}, {false, R"({"user_id":200001})", 200},
        {false, R"({"user_id":200001})", 400},  // no longer followed
    };
    // The steps share one account and build on each other: {200001, 200002} gains 200006 and loses
    // 200001, while the refused steps change nothing.
    for (const auto& step : steps) {
        const ScriptedReply reply =
            step.follow ? friends.Follow(kUser, step.body) : friends.Unfollow(kUser, step.body);
        EXPECT_EQ(reply.status, step.status) << step.body;
        if (reply.status == 200) {
            EXPECT_EQ(Json::parse(reply.body), Json::parse(step.body));
        }
    }
    EXPECT_EQ(Ids(Home()["following"]), (std::vector<std::int32_t>{200002, 200006}));
    // A neighbouring account still has the starting pair, which shows that the lists are kept per
    // account.
    Json other = Json::object();
    friends.AddHomeFields(kUser + 1, other);
    EXPECT_EQ(Ids(other["following"]), (std::vector<std::int32_t>{200001, 200002}));
}

TEST_F(FriendSideTest, SearchFindsACastPlayerByADecimalId) {
    const ScriptedReply found = friends.Search(kUser, "user_id=200002");
    ASSERT_EQ(found.status, 200);
    EXPECT_EQ(Json::parse(found.body), (Json{{"user_id", 200002},
                                             {"user_name", "Briony"},
                                             {"user_icon", 3},
                                             {"user_level", 8},
                                             {"following", true},
                                             {"followed_by", true}}));
    for (const char* query : {"user_id=42", "user_id=12ab", "user_id=", "id=200002", ""})
        EXPECT_EQ(friends.Search(kUser, query).status, 400) << query;
}

TEST_F(FriendSideTest, TrunkOpeningsPayTheTableInTurnAndAPaidOneTakesFiveRubies) {
    const ScriptedReply free = friends.OpenTrunk(kUser, false);
    ASSERT_EQ(free.status, 200);
    const Json first = Json::parse(free.body);
    EXPECT_EQ(first["result"], (Json{{"type_id", 5}, {"extra_type_id", 1}, {"amount", 1}}));
    EXPECT_EQ(first["item"]["contents"]["5"]["1"], 1);

    EXPECT_EQ(friends.OpenTrunk(kUser, true).status, 400) << "no rubies yet";
    // Grant sets the total instead of adding to it, so the account now holds exactly the price of
    // one paid opening.
    items.Grant(kUser, 1, 0, 5);
    const ScriptedReply paid = friends.OpenTrunk(kUser, true);
    ASSERT_EQ(paid.status, 200);
    EXPECT_EQ(Json::parse(paid.body)["result"], (Json{{"type_id", 1}, {"extra_type_id", 0}, {"amount", 3}}));
    EXPECT_EQ(Rubies(), 3) << "5 paid, 3 won";
    EXPECT_EQ(Home()["trunk_status"]["others"]["opened"], 2);

    // One free and one paid opening have counted and the refused one has not, so i runs from 2 to
    // 9 and eight more openings reach the limit of 10.
    for (int i = 2; i < FriendSide::OthersTrunkLimit; ++i)
        ASSERT_EQ(friends.OpenTrunk(kUser, false).status, 200);
    EXPECT_EQ(friends.OpenTrunk(kUser, false).status, 400) << "the limit is reached";
}

}  // namespace
}  // namespace devserver
