/*
 * Checks the text and bytes that message records turn into and are read from, with no server
 * involved. Most tests go through the Json and Read helpers of the first fixture, which pass their
 * own options to MessageCodec; a few hand MessagePack bytes to Serializer for input that JSON text
 * cannot express. Request tests compare whole strings, so key order counts as much as values.
 * Reply tests look at members after a read, or expect DecodeError. The last fixture works on the
 * shared default options instead and has to reset them after its test.
 */
#include "net/messages/MessageCodec.h"
#include "net/testing/MessageOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/CompositeResolver.h"
#include "engine/testing/ByteLiterals.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ApiError.h"
#include "net/messages/ChallengeMessages.h"
#include "net/messages/CollectionMessages.h"
#include "net/messages/CouponMessages.h"
#include "net/messages/DatatableMessages.h"
#include "net/messages/EventMessages.h"
#include "net/messages/GachaMessages.h"
#include "net/messages/HomeMessages.h"
#include "net/messages/ItemMessages.h"
#include "net/messages/MigrationMessages.h"
#include "net/messages/NetworkSchemaResolver.h"
#include "net/messages/ProfileMessages.h"
#include "net/messages/QuestMessages.h"
#include "net/messages/RankingMessages.h"
#include "net/messages/ShopMessages.h"
#include "net/messages/SpotMessages.h"
#include "net/messages/UserMessages.h"

namespace Tarka::Network {
namespace {

using engine::OrderedMap;
using engine::codec::Bytes;
using engine::codec::DecodeError;
using engine::codec::SerializerOptions;
using engine::testing::Hex;
using MessagePack::Resolvers::NetworkSchemaResolver;

class MessageCodecTest : public ::testing::Test {
protected:
    template <class T>
    std::string Json(const T& record) const {
        return MessageCodec::ToJson(record, _options);
    }
    // T may be a record or a shared_ptr to one. The choice matters for the text "null": the
    // pointer form gives a null pointer, while the plain record throws DecodeError.
    template <class T>
    T Read(std::string_view json) const {
        return MessageCodec::FromJson<T>(json, _options);
    }

    // Handed over explicitly on every Json and Read call, so these tests do not depend on the
    // default options that MessageCodecDefaultsTest replaces. GoogleTest builds a new fixture for
    // each test, so nothing carries over.
    SerializerOptions _options = testing::MessageOptions();
};

// Only the token varies between callers; the other values are repeated word for word in the
// expected strings below, so changing one here means changing those too.
std::shared_ptr<Definition::Device> Phone(std::optional<std::string> token) {
    return std::make_shared<Definition::Device>(Definition::Device{.model = "Pixel 7",
                                                                   .os_version = "Android OS 14 / API-34",
                                                                   .application_version = "1.4.0",
                                                                   .token = std::move(token),
                                                                   .language = "Japanese"});
}

// Moves each value into a shared_ptr of its own, the shape that list fields have. The result holds
// a list even when values is empty, which would be written as [] and not null; a null list comes
// from leaving the field unset.
template <class T>
std::optional<std::vector<std::shared_ptr<T>>> Records(std::vector<T> values) {
    std::vector<std::shared_ptr<T>> out;
    for (T& value : values) out.push_back(std::make_shared<T>(std::move(value)));
    return out;
}

TEST_F(MessageCodecTest, RequestBodiesListEveryKeyInDeclarationOrder) {
    auto upload = std::make_shared<Definition::Item>();
    // The optional map starts out unset and is written as null, so it must be given a map before
    // the lines below dereference it. They insert the kinds in the order 4, 3, 2, 1, 10, and the
    // expected text keeps exactly that order; a sorted map would fail here.
    upload->contents.emplace();
    (*upload->contents)["4"] = OrderedMap<std::string, std::int32_t>{{"3", 2}, {"1", 0}, {"2", -1}};
    (*upload->contents)["3"] = {};
    (*upload->contents)["2"] = OrderedMap<std::string, std::int32_t>{{"0", 5}};
    (*upload->contents)["1"] = OrderedMap<std::string, std::int32_t>{{"0", 70000}};
    (*upload->contents)["10"] = OrderedMap<std::string, std::int32_t>{{"7", 1}};
    upload->client_updated_at = 1700000000;

    // One row holds a label, the text actually written and the text expected. The label appears
    // only in the failure message, where it tells rows of the same record apart.
    struct Case {
        const char* record;
        std::string json;
        const char* expected;
    };
    // The texts are produced while this array is built, so an exception from one row ends the test
    // before any row is compared. Unset fields are still written: an empty AccountLogin gives
    // user_id 0 and null for password and device. Quotes inside a value are escaped, so the four
    // characters pw"1 come out as pw\"1, while the Japanese name is written as it stands.
    const Case cases[] = {
        {"AccountRegister", Json(Request::AccountRegister{.device = Phone("")}),
         R"({"device":{"model":"Pixel 7","os_version":"Android OS 14 / API-34","application_version":"1.4.0","token":"","language":"Japanese"}})"},
        {"AccountLogin",
         Json(Request::AccountLogin{.user_id = 123456, .password = "pw\"1", .device = Phone("")}),
         R"({"user_id":123456,"password":"pw\"1","device":{"model":"Pixel 7","os_version":"Android OS 14 / API-34","application_version":"1.4.0","token":"","language":"Japanese"}})"},
        {"AccountLogin, nothing set", Json(Request::AccountLogin{}),
         R"({"user_id":0,"password":null,"device":null})"},
        {"AccountBackup", Json(Request::AccountBackup{.client_record = "H4sIAAAA/w=="}),
         R"({"client_record":"H4sIAAAA/w=="})"},
        {"ChallengeReceiveDaily", Json(Request::ChallengeReceiveDaily{.challenge_id = 301}),
         R"({"challenge_id":301})"},
        {"ChallengeReceiveTotal", Json(Request::ChallengeReceiveTotal{.challenge_id = 7}),
         R"({"challenge_id":7})"},
        {"ChallengeReceiveWeekly", Json(Request::ChallengeReceiveWeekly{.challenge_id = 128}),
         R"({"challenge_id":128})"},
        {"CollectionLocationUpdate",
         Json(Request::CollectionLocationUpdate{.locations = Records<Definition::Location>({{3}, {11}})}),
         R"({"locations":[{"location_id":3},{"location_id":11}]})"},
        {"CollectionPuzzleItemUpdate",
         Json(Request::CollectionPuzzleItemUpdate{
             .puzzle_items = Records<Definition::PuzzleItem>({{.puzzle_item_id = 40, .hint = true}})}),
         R"({"puzzle_items":[{"puzzle_item_id":40,"hint":true}]})"},
        {"CollectionPuzzleItemUpdate, null list", Json(Request::CollectionPuzzleItemUpdate{}),
         R"({"puzzle_items":null})"},
        {"CouponReceive", Json(Request::CouponReceive{.coupon_ids = std::vector<std::string>{"c-2", "c-1"}}),
         R"({"coupon_ids":["c-2","c-1"]})"},
        {"CouponReceive, empty list", Json(Request::CouponReceive{.coupon_ids = std::vector<std::string>{}}),
         R"({"coupon_ids":[]})"},
        {"DatatableGet", Json(Request::DatatableGet{.suffix = "en"}), R"({"suffix":"en"})"},
        {"EventOpenDailyEvent", Json(Request::EventOpenDailyEvent{.virtual_currency_amount = 20}),
         R"({"virtual_currency_amount":20})"},
        {"GachaDraw", Json(Request::GachaDraw{.gacha_event_id = 9, .count = 6}),
         R"({"gacha_event_id":9,"count":6})"},
        {"ItemDecoProduce", Json(Request::ItemDecoProduce{.deco_production_id = 1002}),
         R"({"deco_production_id":1002})"},
        {"ItemUpdate", Json(Request::ItemUpdate{.item = upload}),
         R"({"item":{"contents":{"4":{"3":2,"1":0,"2":-1},"3":{},"2":{"0":5},"1":{"0":70000},"10":{"7":1}},"client_updated_at":1700000000,"server_updated_at":0}})"},
        {"ItemUpdate, no contents", Json(Request::ItemUpdate{.item = std::make_shared<Definition::Item>()}),
         R"({"item":{"contents":null,"client_updated_at":0,"server_updated_at":0}})"},
        {"MigrationMigrateStrict",
         Json(Request::MigrationMigrateStrict{
             .user_id = 42, .code = "AB12CD", .application_version = "1.4.0"}),
         R"({"user_id":42,"code":"AB12CD","application_version":"1.4.0"})"},
        {"ProfileGet", Json(Request::ProfileGet{.user_name = "ミナ", .user_icon = 3, .user_level = 12}),
         R"({"user_name":"ミナ","user_icon":3,"user_level":12})"},
        {"ProfileLevelUp", Json(Request::ProfileLevelUp{.user_level = 31}), R"({"user_level":31})"},
        {"ProfileUpdate",
         Json(Request::ProfileUpdate{.user_name = "Guest3456", .user_icon = 1, .user_level = 1}),
         R"({"user_name":"Guest3456","user_icon":1,"user_level":1})"},
        {"ProfileUpdate, null name", Json(Request::ProfileUpdate{.user_icon = 2}),
         R"({"user_name":null,"user_icon":2,"user_level":0})"},
        {"QuestComplete", Json(Request::QuestComplete{.quest_id = 15}), R"({"quest_id":15})"},
        {"RankingUpdate", Json(Request::RankingUpdate{.score = -5}), R"({"score":-5})"},
        {"ResidentUpdate",
         Json(Request::ResidentUpdate{.residents = Records<Definition::Resident>({{2, 4}, {5, 1}})}),
         R"({"residents":[{"resident_id":2,"resident_level":4},{"resident_id":5,"resident_level":1}]})"},
        {"ShopBuy", Json(Request::ShopBuy{.shop_id = 2147483647}), R"({"shop_id":2147483647})"},
        {"SpotComplete",
         Json(Request::SpotComplete{
             .timestamp = 1714000000, .treasure_group_id = 0, .drop_group_id = 3, .vc = 25}),
         R"({"timestamp":1714000000,"treasure_group_id":0,"drop_group_id":3,"vc":25})"},
        {"UserFollow", Json(Request::UserFollow{.user_id = 9001}), R"({"user_id":9001})"},
        {"UserUnfollow", Json(Request::UserUnfollow{.user_id = -2147483648}), R"({"user_id":-2147483648})"},
    };
    // EXPECT_EQ does not stop the loop, so one run reports every row that differs.
    for (const Case& c : cases) EXPECT_EQ(c.json, c.expected) << c.record;

    // A null pointer to a record is written as null and not as a record full of zero values.
    EXPECT_EQ(Json(std::shared_ptr<Request::ShopBuy>()), "null");
}

// Gives each record type a plain function with the same signature, so that one table can mix types
// through a function pointer. The value read is dropped because callers only care whether the read
// throws. A plain function cannot reach the fixture, hence the options parameter.
template <class T>
void Decode(std::string_view json, const SerializerOptions& options) {
    MessageCodec::FromJson<T>(json, options);
}

TEST_F(MessageCodecTest, MalformedRepliesAreFormatErrors) {
    // The brackets balance, 300 opened and 300 closed, so this is well-formed JSON. It has to be
    // refused for its depth and not for its syntax.
    const std::string deep = R"({"extra":)" + std::string(300, '[') + std::string(300, ']') + "}";
    struct Case {
        std::string json;
        void (*decode)(std::string_view, const SerializerOptions&);
    };
    // Integers are strict: 5.0 and 5e0 are refused although their value is whole, and so are
    // 2147483648 and -2147483649, each one step outside the 32-bit range. Null is refused for a
    // plain number or bool, also inside nested records and lists. The last rows cover a wrong
    // outermost shape and text that is not JSON, such as an HTML error page, which must surface as
    // the same DecodeError so that callers have one type to catch.
    const Case cases[] = {
        {R"({"now":null})", Decode<Response::HomeGet>},
        {R"({"comeback_bonus_published":null})", Decode<Response::HomeGet>},
        {R"({"now":5.0})", Decode<Response::HomeGet>},
        {R"({"now":5e0})", Decode<Response::HomeGet>},
        {R"({"now":2147483648})", Decode<Response::HomeGet>},
        {R"({"now":-2147483649})", Decode<Response::HomeGet>},
        {R"({"now":"5"})", Decode<Response::HomeGet>},
        {R"({"now":true})", Decode<Response::HomeGet>},
        {R"({"comeback_bonus_published":1})", Decode<Response::HomeGet>},
        {R"({"profile":{"user_name":7}})", Decode<Response::HomeGet>},
        {R"({"trunk_status":{"my":{"opened":1.5}}})", Decode<Response::HomeGet>},
        {R"({"following":[{"user_id":1},{"user_id":null}]})", Decode<Response::HomeGet>},
        {R"({"residents":{}})", Decode<Response::HomeGet>},
        {R"({"profile":[]})", Decode<Response::HomeGet>},
        {R"({"completed_quest_ids":[1,2.0]})", Decode<Response::QuestGetStatus>},
        {R"({"item":{"contents":{"4":{"1":2.5}}}})", Decode<Response::ItemUpdate>},
        {R"({"item":{"contents":{"4":[1]}}})", Decode<Response::ItemUpdate>},
        {R"({"code":"2142"})", Decode<ApiError>},
        {R"([{"now":1}])", Decode<Response::AccountHello>},
        {"7", Decode<Response::AccountHello>},
        {"null", Decode<Response::AccountHello>},
        {"<html><body>502 Bad Gateway</body></html>", Decode<ApiError>},
        {"", Decode<ApiError>},
        {R"({"now":1,})", Decode<Response::AccountHello>},
        {deep, Decode<Response::AccountHello>},
    };
    for (const Case& c : cases) EXPECT_THROW(c.decode(c.json, _options), DecodeError) << c.json;

    // Both ends of the 32-bit range are still accepted, which fixes the limit exactly between
    // these values and the two refused above.
    EXPECT_EQ(Read<Response::AccountHello>(R"({"now":2147483647})").now, 2147483647);
    EXPECT_EQ(Read<Response::AccountHello>(R"({"now":-2147483648})").now, -2147483648);
}

TEST_F(MessageCodecTest, FailedReadLeavesTheRecordAsItWas) {
    auto home = Read<Response::HomeGet>(
        R"({"now":100,"available_coupon_count":2,"profile":{"user_level":8},"trunk_status":{"my":{"opened":1}}})");
    // This second owner keeps the first profile alive, so the pointer comparison further down
    // cannot be fooled by a new object at a reused address.
    const auto profile = home.profile;
    // Read builds a separate record and throws before the assignment takes place, so home is not
    // touched. The bad null sits in the last key, after new values for now, the coupon count and
    // the profile, so a read that filled home in place would show up below.
    EXPECT_THROW(
        home = Read<Response::HomeGet>(
            R"({"now":200,"available_coupon_count":0,"profile":{"user_level":9},"trunk_status":{"my":{"opened":null}}})"),
        DecodeError);
    EXPECT_EQ(home.now, 100);
    EXPECT_EQ(home.available_coupon_count, 2);
    // The same pointer shows that the profile was not replaced, and the level on the next line
    // shows that the shared object was not changed either.
    EXPECT_EQ(home.profile, profile);
    EXPECT_EQ(home.profile->user_level, 8);
    EXPECT_EQ(home.trunk_status->my->opened, 1);
}

TEST_F(MessageCodecTest, KeysMatchExactlyAndTheLaterOfTwoWins) {
    // The three near matches differ in letter case or by a trailing space. They are skipped like
    // unknown keys, so neither 5, 6 nor 8 reaches user_id, even though 8 comes last.
    const auto follow = Read<Response::UserFollow>(R"({"User_id":5,"USER_ID":6,"user_id":7,"user_id ":8})");
    EXPECT_EQ(follow.user_id, 7);

    // Repeated and non-string keys cannot come from JSON text; a reply decoded from MessagePack can hold
    // them.
    using engine::codec::Serializer;
    // A map of two entries, both with the key now: first 1, then a 16-bit number whose bytes 0x01
    // 0x00 make 256. Reading 256 shows that the second entry replaced the first.
    const Bytes twice = Hex({0x82, 0xa3, 'n', 'o', 'w', 0x01, 0xa3, 'n', 'o', 'w', 0xcd, 0x01, 0x00});
    EXPECT_EQ(Serializer::Deserialize<Response::AccountHello>(twice, _options).now, 256);
    // The nil key follows a valid entry, so the reader must refuse it even after now has been
    // filled. The other two inputs put a number in the key position and a nil key inside the
    // nested profile. AddRecord asks for this strictness with NilKey::Reject.
    const Bytes nilKey = Hex({0x82, 0xa3, 'n', 'o', 'w', 0x01, 0xc0, 0x02});
    const Bytes intKey = Hex({0x81, 0x01, 0x02});
    const Bytes nestedNilKey = Hex({0x81, 0xa7, 'p', 'r', 'o', 'f', 'i', 'l', 'e', 0x81, 0xc0, 0x01});
    EXPECT_THROW(Serializer::Deserialize<Response::AccountHello>(nilKey, _options), DecodeError);
    EXPECT_THROW(Serializer::Deserialize<Response::AccountHello>(intKey, _options), DecodeError);
    EXPECT_THROW(Serializer::Deserialize<Response::HomeGet>(nestedNilKey, _options), DecodeError);
}

TEST_F(MessageCodecTest, NullMembersReadAsNullAndListElementsMayBeNull) {
    // Null, empty and missing lists are all in this one reply: residents is null, followers is []
    // and recommended is absent. Null and absent both leave the optional unset, while [] gives a
    // list of size 0, so code that needs a list must check the optional first.
    const auto home = Read<Response::HomeGet>(
        R"({"residents":null,"profile":null,"following":[null,{"user_id":3,"user_name":null}],"followers":[]})");
    EXPECT_FALSE(home.residents.has_value());
    EXPECT_EQ(home.profile, nullptr);
    // The ASSERT checks stop the test here, because the lines below dereference the optional and
    // index two elements.
    ASSERT_TRUE(home.following.has_value());
    ASSERT_EQ(home.following->size(), 2u);
    // A null element keeps its place as a null pointer and is not dropped, so code that walks such
    // a list has to check each pointer.
    EXPECT_EQ((*home.following)[0], nullptr);
    EXPECT_EQ((*home.following)[1]->user_id, 3);
    EXPECT_FALSE((*home.following)[1]->user_name.has_value());
    ASSERT_TRUE(home.followers.has_value());
    EXPECT_TRUE(home.followers->empty());
    EXPECT_FALSE(home.recommended.has_value());

    EXPECT_EQ(Read<std::shared_ptr<Response::HomeGet>>("null"), nullptr);
}

TEST_F(MessageCodecTest, ErrorRecordWithOnlyACode) {
    const auto error = Read<ApiError>(R"({"code":2142})");
    EXPECT_EQ(error.code, 2142);
    EXPECT_FALSE(error.name.has_value());
    EXPECT_FALSE(error.message.has_value());

    // The keys come in another order than in the record above, and detail is a key the record does
    // not know; its nested value is skipped whole without disturbing name, which precedes it.
    const auto full =
        Read<ApiError>(R"({"message":"already","code":2061,"name":"Censored","detail":{"x":[1]}})");
    EXPECT_EQ(full.code, 2061);
    EXPECT_EQ(full.name, "Censored");
    EXPECT_EQ(full.message, "already");
}

TEST_F(MessageCodecTest, ItemSetKeepsTheServersOrderOfKindsAndIds) {
    const auto reply = Read<Response::ItemUpdate>(
        R"({"item":{"server_updated_at":3,"contents":{"7":{"12":1,"3":2},"1":{"0":500},"8":{}},"client_updated_at":1700000100}})");
    // These two checks guard the dereferences below: a null item or unset contents would otherwise
    // crash the test run.
    ASSERT_NE(reply.item, nullptr);
    ASSERT_TRUE(reply.item->contents.has_value());
    std::vector<std::string> kinds;
    // Copying the keys to a vector makes their order part of the comparison. Sorting would give 1,
    // 7, 8 where the reply has 7, 1, 8. Kind 8 has no counts but stays in the map as an entry.
    for (const auto& [kind, counts] : *reply.item->contents) kinds.push_back(kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"7", "1", "8"}));
    // The same check one level down: ordering the ids by number would put 3 before 12.
    std::vector<std::pair<std::string, std::int32_t>> decos(reply.item->contents->at("7").begin(),
                                                            reply.item->contents->at("7").end());
    EXPECT_EQ(decos, (std::vector<std::pair<std::string, std::int32_t>>{{"12", 1}, {"3", 2}}));
    EXPECT_EQ(reply.item->client_updated_at, 1700000100);
    EXPECT_EQ(reply.item->server_updated_at, 3);

    // Without the key, contents is unset and not an empty map, so a partial reply can be told from
    // one that really lists no items.
    EXPECT_FALSE(Read<Definition::Item>(R"({"client_updated_at":1})").contents.has_value());
}

TEST_F(MessageCodecTest, RecordWithoutKeysIsAnEmptyMap) {
    EXPECT_EQ(Json(Response::RankingGet{}), "{}");
    // With no members to match, every key is skipped unread. That is why now may be null here,
    // although the same value makes HomeGet and its integer now throw.
    EXPECT_NO_THROW(Read<Response::RankingGet>(R"({"rank":1,"groups":[{"id":2}],"now":null})"));
    EXPECT_EQ(Read<std::shared_ptr<Response::RankingGet>>("null"), nullptr);
    // Having no keys does not loosen the shape: the record still has to be a map.
    EXPECT_THROW(Read<Response::RankingGet>("[]"), DecodeError);
}

TEST_F(MessageCodecTest, DatatablePayloadKeepsEveryTableText) {
    // Each table arrives as JSON text inside a JSON string. Reading removes one level of escaping
    // and leaves the inner text unparsed, so setting becomes the string [{"id":1}]. The key
    // unknown_table has no member to go to and must not make the read fail.
    const auto reply = Read<Response::DatatableGet>(
        R"({"datatable":{"updated_at":1712345678,"values":{"setting":"[{\"id\":1}]","text_ja":"{\"ok\":\"はい\"}","text_en":null,"unknown_table":"[]"}}})");
    ASSERT_NE(reply.datatable, nullptr);
    EXPECT_EQ(reply.datatable->updated_at, 1712345678);
    ASSERT_NE(reply.datatable->values, nullptr);
    // Only a reference into reply, so it stays valid just as long as reply keeps the datatable
    // alive.
    const RemoteMasterData& values = *reply.datatable->values;
    EXPECT_EQ(values.setting, R"([{"id":1}])");
    EXPECT_EQ(values.text_ja, R"({"ok":"はい"})");
    // text_en is null in the reply and spot is missing from it; both end up without a value.
    EXPECT_FALSE(values.text_en.has_value());
    EXPECT_FALSE(values.spot.has_value());
    // A table sent as a real array instead of as text is refused, not turned back into a string.
    EXPECT_THROW(Read<Response::DatatableGet>(R"({"datatable":{"values":{"setting":[]}}})"), DecodeError);
}

// For tests that change the default options. They are shared by the whole process, so TearDown
// puts them back; otherwise the chain installed by one test would leak into the tests that run
// after it.
class MessageCodecDefaultsTest : public ::testing::Test {
protected:
    void TearDown() override { SerializerOptions::ResetDefault(); }
};

TEST_F(MessageCodecDefaultsTest, UsesTheInstalledChain) {
    // Resets first as well, so the expected failure below does not depend on what ran earlier in
    // the same process.
    SerializerOptions::ResetDefault();
    // No options are passed, so the codec uses the default ones. Until the message resolver is
    // installed they have no formatter for ShopBuy, and the call throws instead of writing
    // something partial.
    EXPECT_THROW(MessageCodec::ToJson(Request::ShopBuy{.shop_id = 3}), engine::codec::FormatterNotFoundError);

    // The same shared instance seen through its base type, which is the element type the resolver
    // list needs.
    auto messages =
        std::static_pointer_cast<const engine::codec::Resolver>(NetworkSchemaResolver::Instance());
    // The chain holds the message resolver alone, so the two calls below can succeed only with
    // what its own rows and the codec provide.
    SerializerOptions::SetDefault(
        std::make_shared<SerializerOptions>(std::make_shared<engine::codec::CompositeResolver>(
            std::vector<std::shared_ptr<const engine::codec::Resolver>>{messages})));
    EXPECT_EQ(MessageCodec::ToJson(Request::ShopBuy{.shop_id = 3}), R"({"shop_id":3})");
    // Dereferencing bought relies on [] being read as a present, empty list; a null list would
    // leave nothing to dereference.
    EXPECT_EQ(MessageCodec::FromJson<Response::ShopBuy>(R"({"bought":[],"item":null})").bought->size(), 0u);
}

}  // namespace
}  // namespace Tarka::Network
