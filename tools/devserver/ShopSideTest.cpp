/*
 * Runs purchases, refills and draws for account 7 on a real ledger and checks both the reply codes
 * and the counts left behind. The steps of each test build on one another: the ruby total is
 * carried from purchase to purchase, so the order of the calls matters.
 */
#include "devserver/ShopSide.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "devserver/ItemLedger.h"

namespace devserver {
namespace {

using Json = nlohmann::ordered_json;

// Only for refusals: `at` throws when the reply has no "code".
int Code(const ScriptedReply& reply) {
    return Json::parse(reply.body).at("code");
}
// An item the account has never had counts as 0; the contains checks come first because `set` is
// const.
int Held(const ItemLedger& ledger, const char* kind, const char* id) {
    const Json set = ledger.ItemSet(7);
    return set["contents"].contains(kind) && set["contents"][kind].contains(id) ? set["contents"][kind][id].get<int>()
                                                                                : 0;
}

// Over the fixture's rows: 2 the hint booster (3 for 30), 1 a ruby pack, 4 the starter bundle (200), the
// setting's refill for 50.
TEST(ShopSideTest, APurchaseTakesItsPriceAndAddsItsItemsOrChangesNothing) {
    ItemLedger ledger;
    ShopSide shop(ledger);
    ledger.Grant(7, 1, 0, 250);

    const ScriptedReply booster = shop.Buy(7, R"({"shop_id":2})");
    ASSERT_EQ(booster.status, 200);
    EXPECT_EQ(Json::parse(booster.body)["bought"], Json::parse(R"([{"type_id":4,"extra_type_id":1,"amount":3}])"));
    // The reply must carry the set as it stands after the purchase, not before it.
    EXPECT_EQ(Json::parse(booster.body)["item"], ledger.ItemSet(7));
    // 250 - 30 = 220.
    EXPECT_EQ(Held(ledger, "1", "0"), 220);
    EXPECT_EQ(Held(ledger, "4", "1"), 3);

    struct Case {
        const char* body;
        int status;
        int code;
    };
    const Case refused[] = {{R"({"shop_id":1})", 400, 2301},   // a ruby pack is bought with money
                            {R"({"shop_id":99})", 400, 2301},  // no such row
                            {R"({"shop":2})", 400, 1002},
                            {"not json", 400, 1002}};
    // None of these may take rubies; the 20 left after the next purchase would show it.
    for (const Case& c : refused) {
        const ScriptedReply reply = shop.Buy(7, c.body);
        EXPECT_EQ(reply.status, c.status) << c.body;
        EXPECT_EQ(Code(reply), c.code) << c.body;
    }
    ASSERT_EQ(shop.Buy(7, R"({"shop_id":4})").status, 200);
    // 220 - 200 = 20, too few for both the booster at 30 and the refill at 50.
    EXPECT_EQ(Held(ledger, "1", "0"), 20);
    EXPECT_EQ(Held(ledger, "4", "2"), 2);
    EXPECT_EQ(Code(shop.Buy(7, R"({"shop_id":2})")), 2302) << "20 rubies do not pay 30";
    EXPECT_EQ(Code(shop.RecoverHeart(7)), 2302);
    EXPECT_EQ(Held(ledger, "1", "0"), 20) << "a refused purchase takes nothing";
    EXPECT_EQ(Held(ledger, "4", "1"), 3);
    // Sets the total to 50 rather than adding to the 20, so the refill leaves exactly 0.
    ledger.Grant(7, 1, 0, 50);
    ASSERT_EQ(shop.RecoverHeart(7).status, 200);
    EXPECT_EQ(Held(ledger, "1", "0"), 0);
}

TEST(ShopSideTest, ADrawGivesTheEventsPrizesInTurnEachWithAMaterial) {
    ItemLedger ledger;
    ShopSide shop(ledger);
    const Json events = Json::parse(shop.Gacha().body)["gacha_events"];
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["price"], 150);
    // Six draws cost 900 and leave 149, one ruby short of another draw.
    ledger.Grant(7, 1, 0, 1049);

    const ScriptedReply six = shop.Draw(7, R"({"gacha_event_id":1,"count":6})");
    ASSERT_EQ(six.status, 200);
    const Json reply = Json::parse(six.body);
    ASSERT_EQ(reply["result"].size(), 6u);
    ASSERT_EQ(reply["material"].size(), 6u);
    EXPECT_EQ(reply["result"][0]["rarity"], 5);
    EXPECT_EQ(reply["result"][3]["rarity"], 5) << "the three prizes in turn";
    EXPECT_EQ(Held(ledger, "1", "0"), 149);
    // The first prize comes up at draws 1 and 4, one item each time.
    EXPECT_EQ(Held(ledger, "7", "1"), 2);
    EXPECT_EQ(Held(ledger, "5", "1"), 6);

    EXPECT_EQ(Code(shop.Draw(7, R"({"gacha_event_id":1,"count":1})")), 2302) << "149 do not pay 150";
    // The account could not pay for two draws either, so 2311 shows that the count is checked
    // before the rubies.
    EXPECT_EQ(Code(shop.Draw(7, R"({"gacha_event_id":1,"count":2})")), 2311);
    EXPECT_EQ(Code(shop.Draw(7, R"({"gacha_event_id":9,"count":1})")), 2311);
    EXPECT_EQ(Held(ledger, "1", "0"), 149);
    ledger.Grant(7, 1, 0, 150);
    const Json once = Json::parse(shop.Draw(7, R"({"gacha_event_id":1,"count":1})").body);
    // The turn stands at 6, and 6 % 3 = 0 is the first prize again. Had the refused draw moved it
    // to 7, the second prize with rarity 4 would come.
    EXPECT_EQ(once["result"][0]["rarity"], 5) << "the turn goes on from the last draw that was paid";
}

}  // namespace
}  // namespace devserver
