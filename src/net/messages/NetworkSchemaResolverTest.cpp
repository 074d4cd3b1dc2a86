/*
 * Runs the same four checks over a long list of message records and then tests the resolver's own
 * lookups. Each typed test fetches the sample stored under its record's type name, sends it or a
 * changed copy through MessageCodec, and compares the parsed result with what it expects. The
 * comparisons use ordered_json, which treats the same keys in another order as different, so they
 * check key order too. A new record needs an entry in the type list and a sample in the data file.
 */
#include "net/messages/NetworkSchemaResolver.h"
#include "net/testing/MessageOptions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/codec/TypeName.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ApiError.h"
#include "net/messages/ChallengeMessages.h"
#include "net/messages/CollectionMessages.h"
#include "net/messages/CouponMessages.h"
#include "net/messages/DatatableMessages.h"
#include "net/messages/EventMessages.h"
#include "net/messages/GachaMessages.h"
#include "net/messages/HeartMessages.h"
#include "net/messages/HomeMessages.h"
#include "net/messages/ItemMessages.h"
#include "net/messages/MessageCodec.h"
#include "net/messages/MigrationMessages.h"
#include "net/messages/ProfileMessages.h"
#include "net/messages/QuestMessages.h"
#include "net/messages/RankingMessages.h"
#include "net/messages/ShopMessages.h"
#include "net/messages/SpotMessages.h"
#include "net/messages/TrunkMessages.h"
#include "net/messages/UserMessages.h"
#include "net/messages/VirtualCurrencyMessages.h"

namespace {

using engine::codec::DecodeError;
using engine::codec::SerializerOptions;
using engine::codec::TypeName;
using MessagePack::Resolvers::NetworkSchemaResolver;
using Tarka::Network::MessageCodec;
using Json = nlohmann::ordered_json;

// One sample per record, every key set (no zero values, distinct numbers in every integer width), in
// the order the server documents: reading and writing it back must give the same text.
const Json& Samples() {
    // Parsed once, on the first call, and then shared by all the typed tests. GAME_SOURCE_DIR has
    // to be defined by the build. If the file cannot be read, the parse throws and the test that
    // asked for a sample fails.
    static const Json samples = [] {
        std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "net" / "messages" / "testdata" /
                         "message_samples.json");
        return Json::parse(in);
    }();
    return samples;
}

// What a record reads from "{}": every key of the sample with 0, false or null.
Json ZeroValues(const Json& sample) {
    Json zero = Json::object();
    // Walks the sample in its own order, so the result has its keys in the order expected from the
    // writer. Strings, lists and nested records all fall to the last branch:
    // {"user_id":7,"code":"x"} becomes {"user_id":0,"code":null}.
    for (const auto& [key, value] : sample.items()) {
        if (value.is_number_integer())
            zero[key] = 0;
        else if (value.is_boolean())
            zero[key] = false;
        else
            zero[key] = nullptr;
    }
    return zero;
}

// The sample with keys the client does not know before, between and after the known ones, in every
// nested record too. Objects under "contents" are maps of data, not records, and stay as they are.
Json WithUnknownKeys(const Json& value) {
    // List elements are handled one by one, so records inside lists get the extra keys as well. No
    // element is added to the list itself, since that would change the data.
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json& element : value) out.push_back(WithUnknownKeys(element));
        return out;
    }
    if (!value.is_object()) return value;
    Json out = Json::object();
    // The value holds names that real records use, user_id and item, with contents of the wrong
    // shape. The reader has to skip it as a whole; looking inside would overwrite a member or
    // throw.
    out["zz_first"] = Json::parse(R"({"user_id":99,"item":{"contents":[1,{"deep":null}]}})");
    bool first = true;
    for (const auto& [key, member] : value.items()) {
        // Inside contents each key is an entry to keep, so an added zz_first would be read as data
        // and could not be skipped.
        out[key] = key == "contents" && member.is_object() ? member : WithUnknownKeys(member);
        // Added once, after the first known key, with one value of every JSON kind so that each of
        // them must be skipped properly. A record without keys gets only the first and last
        // extras.
        if (first) out["zz_between"] = Json::parse(R"([[],{},"x",1.5,true,null,-70000])");
        first = false;
    }
    out["zz_last"] = 2.5;
    return out;
}

// Instantiated once for each type in MessageRecords. Sample looks the record up by type name and
// throws when the file has no entry for it, so a listed record without a sample fails instead of
// passing unnoticed.
template <class T>
class MessageRecordTest : public ::testing::Test {
protected:
    static const Json& Sample() { return Samples().at(TypeName<T>()); }
    // Reads the text into a record, writes that record and parses the output. Comparing parsed
    // values makes spacing irrelevant but still shows a lost key, a changed value or a different
    // order.
    static Json WrittenBack(const std::string& json) {
        return Json::parse(MessageCodec::ToJson(MessageCodec::FromJson<T>(json, _options), _options));
    }

    // Static because WrittenBack is static and uses it; each record type has its own copy.
    static inline const SerializerOptions _options = Tarka::Network::testing::MessageOptions();
};

// Supplies readable names for the typed tests in place of plain index numbers. Every :: turns into
// one underscore, so A::B::C gives A_B_C. The search restarts from the beginning each time and
// ends because the replacement contains no colon.
struct RecordNames {
    template <class T>
    static std::string GetName(int) {
        std::string name = TypeName<T>();
        for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::"))
            name.replace(at, 2, "_");
        return name;
    }
};

using MessageRecords = ::testing::Types<
    Tarka::Definition::Asset, Tarka::Definition::CouponsItem, Tarka::Definition::Datatable,
    Tarka::Definition::Device, Tarka::Definition::GachaEvent, Tarka::Definition::GachaEventItemsItem,
    Tarka::Definition::Item, Tarka::Definition::Location, Tarka::Definition::Migration,
    Tarka::Definition::PuzzleItem, Tarka::Definition::ReceivedCouponsItem, Tarka::Definition::Resident,
    Tarka::Definition::VirtualCurrency, Tarka::Network::ApiError, Tarka::Request::AccountBackup,
    Tarka::Request::AccountLogin, Tarka::Request::AccountRegister, Tarka::Request::ChallengeReceiveDaily,
    Tarka::Request::ChallengeReceiveTotal, Tarka::Request::ChallengeReceiveWeekly,
    Tarka::Request::CollectionLocationUpdate, Tarka::Request::CollectionPuzzleItemUpdate,
    Tarka::Request::CouponReceive, Tarka::Request::DatatableGet, Tarka::Request::EventOpenDailyEvent,
    Tarka::Request::GachaDraw, Tarka::Request::ItemDecoProduce, Tarka::Request::ItemUpdate,
    Tarka::Request::MigrationMigrateStrict, Tarka::Request::ProfileGet, Tarka::Request::ProfileLevelUp,
    Tarka::Request::ProfileUpdate, Tarka::Request::QuestComplete, Tarka::Request::RankingUpdate,
    Tarka::Request::ResidentUpdate, Tarka::Request::ShopBuy, Tarka::Request::SpotComplete,
    Tarka::Request::UserFollow, Tarka::Request::UserUnfollow, Tarka::Response::AccountBackup,
    Tarka::Response::AccountHello, Tarka::Response::AccountLogin, Tarka::Response::AccountRegister,
    Tarka::Response::AccountWhoami, Tarka::Response::CampaignAchieve, Tarka::Response::ChallengeReceiveDaily,
    Tarka::Response::ChallengeReceiveTotal, Tarka::Response::ChallengeReceiveWeekly,
    Tarka::Response::ChallengeStatus, Tarka::Response::CouponGetHistory, Tarka::Response::CouponList,
    Tarka::Response::CouponReceive, Tarka::Response::DatatableGet, Tarka::Response::EventGetDailyEvent,
    Tarka::Response::EventOpenDailyEvent, Tarka::Response::GachaDraw, Tarka::Response::GachaDrawMaterialItem,
    Tarka::Response::GachaDrawResultItem, Tarka::Response::GachaGet, Tarka::Response::HeartRecover,
    Tarka::Response::HomeGet, Tarka::Response::HomeGetFollowersItem, Tarka::Response::HomeGetFollowingItem,
    Tarka::Response::HomeGetProfile, Tarka::Response::HomeGetRecommendedItem,
    Tarka::Response::HomeGetTrunkStatus, Tarka::Response::HomeGetTrunkStatusMy,
    Tarka::Response::HomeGetTrunkStatusOthers, Tarka::Response::ItemDecoProduce, Tarka::Response::ItemGet,
    Tarka::Response::ItemUpdate, Tarka::Response::MigrationGet, Tarka::Response::MigrationMigrateStrict,
    Tarka::Response::MigrationUpdate, Tarka::Response::ProfileGet, Tarka::Response::ProfileLevelUp,
    Tarka::Response::ProfileUpdate, Tarka::Response::QuestComplete, Tarka::Response::QuestGetStatus,
    Tarka::Response::RankingGet, Tarka::Response::RankingUpdate, Tarka::Response::ResidentUpdate,
    Tarka::Response::ShopBuy, Tarka::Response::ShopBuyBoughtItem, Tarka::Response::SpotComplete,
    Tarka::Response::TrunkBuyOtherTrunk, Tarka::Response::TrunkBuyOtherTrunkResult,
    Tarka::Response::TrunkGetMyTrunk, Tarka::Response::TrunkGetMyTrunkResult,
    Tarka::Response::TrunkGetOtherTrunk, Tarka::Response::TrunkGetOtherTrunkResult,
    Tarka::Response::UserFollow, Tarka::Response::UserRecommended,
    Tarka::Response::UserRecommendedRecommendedItem, Tarka::Response::UserSearch,
    Tarka::Response::UserUnfollow, Tarka::Response::VirtualCurrencyList>;
// Has to come before the TYPED_TEST blocks, which are created for each type named here.
TYPED_TEST_SUITE(MessageRecordTest, MessageRecords, RecordNames);

TYPED_TEST(MessageRecordTest, RoundTripsThroughTheResolver) {
    // Asks this resolver directly, because the options used below may hold a chain in which
    // another resolver could answer for the type.
    ASSERT_NE(NetworkSchemaResolver::Instance()->GetFormatter(typeid(TypeParam)), nullptr);
    const Json& sample = this->Sample();
    EXPECT_EQ(this->WrittenBack(sample.dump()), sample);

    const auto& options = this->_options;
    // The second half takes the binary route: record to bytes, back to a record, and to bytes
    // again. Comparing the two byte strings finds any loss without needing an equality operator on
    // the records.
    const auto bytes = engine::codec::Serializer::Serialize(
        MessageCodec::FromJson<TypeParam>(sample.dump(), options), options);
    const auto again = engine::codec::Serializer::Deserialize<TypeParam>(bytes, options);
    EXPECT_EQ(engine::codec::Serializer::Serialize(again, options), bytes);
}

TYPED_TEST(MessageRecordTest, EmptyMapAndNewRecordHoldZeroValues) {
    const Json zero = ZeroValues(this->Sample());
    EXPECT_EQ(this->WrittenBack("{}"), zero);

    // A record that callers create and fill field by field starts at zero values too: built over
    // garbage bytes, it must not show them.
    alignas(TypeParam) unsigned char storage[sizeof(TypeParam)];
    // Fills the memory with a visible pattern, so a member that lacks an initial value shows up as
    // a strange number in the comparison below.
    std::memset(storage, 0xAB, sizeof storage);
    // The missing parentheses matter. With TypeParam() the memory of a simple record could be
    // zeroed before construction, which would hide a member without an initial value.
    const TypeParam* fresh = new (storage) TypeParam;
    EXPECT_EQ(Json::parse(MessageCodec::ToJson(*fresh, this->_options)), zero);
    // An object built in a local buffer is not destroyed automatically and must not be deleted, so
    // its destructor is called by hand to release strings and pointers.
    fresh->~TypeParam();
}

TYPED_TEST(MessageRecordTest, UnknownKeysAreSkippedAtEveryDepth) {
    const Json& sample = this->Sample();
    // The expected value is the untouched sample: unknown keys must neither change a known member
    // nor reappear in the output.
    EXPECT_EQ(this->WrittenBack(WithUnknownKeys(sample).dump()), sample);
}

TYPED_TEST(MessageRecordTest, NullIsNoRecord) {
    const auto& options = this->_options;
    // The three lines set the rule for null: a pointer reads it as no record and writes it back as
    // null, but a record held by value has no way to express it and throws.
    EXPECT_EQ(MessageCodec::FromJson<std::shared_ptr<TypeParam>>("null", options), nullptr);
    EXPECT_EQ(MessageCodec::ToJson(std::shared_ptr<TypeParam>(), options), "null");
    EXPECT_THROW(MessageCodec::FromJson<TypeParam>("null", options), DecodeError);
}

TEST(NetworkSchemaResolverTest, LeavesOtherTypesToTheNextResolver) {
    const auto resolver = NetworkSchemaResolver::Instance();
    // Compares pointers, so a resolver built anew on each call would fail here.
    EXPECT_EQ(resolver, NetworkSchemaResolver::Instance());
    // Near misses of types that do have rows. The optional list of numbers is served but the bare
    // vector is not, and HomeGet is served but a shared_ptr to it is not; those must come from
    // another resolver of the chain.
    const std::type_index others[] = {
        typeid(std::int32_t), typeid(std::string), typeid(std::vector<std::int32_t>),
        typeid(std::shared_ptr<Tarka::Response::HomeGet>), typeid(std::vector<Tarka::Definition::Resident>)};
    for (const std::type_index& type : others)
        EXPECT_EQ(resolver->GetFormatter(type), nullptr) << type.name();

    // The list and map shapes of message fields are its own rows.
    EXPECT_NE(resolver->GetFormatter(typeid(decltype(Tarka::Response::HomeGet::residents))), nullptr);
    // Naming the member instead of spelling out its type keeps the check tied to the record: if
    // the field's type changes and no row is added for the new one, the lookup returns null and
    // the test fails.
    EXPECT_NE(resolver->GetFormatter(typeid(decltype(Tarka::Definition::Item::contents))), nullptr);
    EXPECT_NE(resolver->GetFormatter(typeid(decltype(Tarka::Response::ChallengeStatus::daily))), nullptr);
    EXPECT_NE(resolver->GetFormatter(typeid(decltype(Tarka::Definition::Asset::values))), nullptr);
}

}  // namespace
