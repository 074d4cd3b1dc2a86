/*
 * Exercises the in-memory item ledger through its upload path. The tests seed counts with Grant,
 * send an upload body to Update, and then read the outcome back from the reply, from Get or from
 * ItemSet. One test fixes which kinds an upload may change. The other fixes that a refused upload
 * leaves both the earlier counts and the stamp as they were.
 */
#include "devserver/ItemLedger.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

namespace devserver {
namespace {

using Json = nlohmann::ordered_json;

int Code(const ScriptedReply& reply) {
    return Json::parse(reply.body).at("code");
}

std::string Upload(const std::string& contents, int stamp) {
    // The contents are pasted in unquoted, so they must already be JSON text.
    return R"({"item":{"contents":)" + contents + R"(,"client_updated_at":)" + std::to_string(stamp) +
           R"(,"server_updated_at":0}})";
}

TEST(ItemLedgerTest, AnUploadSetsTheKindsTheClientChangesAndEchoesItsStamp) {
    ItemLedger ledger;
    ledger.Grant(7, 1, 0, 500);
    ledger.Grant(7, 7, 31, 2);
    ledger.Grant(7, 4, 1, 9);
    const ScriptedReply reply = ledger.Update(
        7,
        Upload(R"({"4":{"1":3},"3":{},"2":{"0":1},"6":{"2":1},"1":{"0":99999},"7":{"31":50},"9":{},"10":{}})",
               1704067230));
    ASSERT_EQ(reply.status, 200);
    const Json item = Json::parse(reply.body).at("item");
    EXPECT_EQ(item.at("client_updated_at"), 1704067230);
    // Rubies and decorations stay the server's; the rest are the uploaded totals.
    EXPECT_EQ(item.at("contents"),
              Json::parse(R"({"1":{"0":500},"7":{"31":2},"4":{"1":3},"3":{},"2":{"0":1},)"
                          R"("6":{"2":1}})"));
    EXPECT_EQ(Json::parse(ledger.Get(7).body).at("item"), item);
    EXPECT_EQ(Json::parse(ledger.Get(8).body).at("item").at("contents"), Json::parse(R"({"1":{"0":0}})"));
}

TEST(ItemLedgerTest, AMalformedUploadIsRefusedWhole) {
    const struct {
        const char* name;
        std::string body;
        int code;
    } cases[] = {
        {"not JSON", "{", 1002},
        {"no item set", R"({"items":{}})", 1002},
        {"no stamp", R"({"item":{"contents":{}}})", 1002},
        {"a present", Upload(R"({"4":{"1":1},"8":{"1":1}})", 5), 2081},
        {"no such kind", Upload(R"({"11":{"1":1}})", 5), 2081},
        {"an id that is no number", Upload(R"({"4":{"one":1}})", 5), 1002},
        {"a count that is no integer", Upload(R"({"4":{"1":1.5}})", 5), 1002},
        {"fewer than none", Upload(R"({"4":{"1":2},"5":{"3":-1}})", 5), 2131},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemLedger ledger;
        ledger.Grant(7, 4, 1, 9);
        const ScriptedReply reply = ledger.Update(7, c.body);
        EXPECT_EQ(reply.status, 400);
        EXPECT_EQ(Code(reply), c.code);
        // In the last case kind 4 is valid and comes before the negative count, so a ledger that
        // applied entries as it read them would show 2 here.
        EXPECT_EQ(ledger.ItemSet(7).at("contents").at("4"), Json::parse(R"({"1":9})"));
        EXPECT_EQ(ledger.ItemSet(7).at("client_updated_at"), 0);
    }
}

}  // namespace
}  // namespace devserver
