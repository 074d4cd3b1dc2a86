/*
 * Checks that each master row type survives a round trip and that the resolver serves exactly the
 * types it should. A RowCase describes one row type as data, and the Case template adds a check
 * that knows the real type, so rows of 31 unrelated classes fit in one vector. The check turns
 * JSON into MessagePack, decodes it, compares the accessors with the source columns, then encodes
 * the row and compares the text. The second test looks at the resolver alone: its size, its
 * lookups and the types it must refuse.
 */
#include "masterdata/DataTableResolver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/codec/OrderedMap.h"
#include "masterdata/DataTableProperty.h"
#include "masterdata/MasterData.h"
#include "masterdata/SerializerGenerator.h"
#include "masterdata/testing/MasterRowFixture.h"
#include "store/SettingSave.h"

namespace {

// One row type: its table key, the columns that feed its window and priority ("0" for none), and a row
// whose every column holds a distinct value, keys in column order.
struct RowCase {
    // Compared with the row class's own Name, and used as the trace label when a check fails.
    std::string name;
    // These are column names, not values; the check looks the expected numbers up in json. A row
    // type without a priority column names "id" here, since its Priority() returns the id.
    std::string openColumn, closeColumn, priorityColumn;
    // Must be written without spaces and in the order of the formatter's field list, because the
    // encoded row is compared with it as text.
    std::string json;
    // Takes the case as an argument instead of capturing it, so the function stays valid when the
    // RowCase is moved or copied into the vector.
    std::function<void(const RowCase&)> check;
};

// T is known only inside this function; the lambda below carries it into a plain std::function,
// which hides the type from the test loop.
template <class T>
RowCase Case(std::string name, std::string open, std::string close, std::string priority, std::string json) {
    return {
        std::move(name),
        std::move(open),
        std::move(close),
        std::move(priority),
        std::move(json),
        [](const RowCase& c) {
            using masterdata::testing::MasterRowFixture;
            // Ties the case to its class: a row type paired with the name of another table fails
            // here.
            EXPECT_EQ(T::Name, c.name);
            // The object is wrapped in brackets because the type asked for is a whole table's row
            // list, the form in which tables are decoded.
            const auto rows = engine::codec::Serializer::Deserialize<std::vector<std::shared_ptr<const T>>>(
                engine::codec::JsonConverter::ToMessagePack("[" + c.json + "]"));
            // A failed ASSERT returns from this lambda only, so the access to rows[0] is skipped
            // and the test goes on with the next case.
            ASSERT_EQ(rows.size(), 1u);
            const T& row = *rows[0];
            // A second, independent parse supplies the expected values. This json type sorts its
            // keys, which does no harm because it is used only for lookup by name; the column
            // order is checked against the original text.
            const auto source = nlohmann::json::parse(c.json);
            // "0" gives the constant 0. Any other key must be present in the row and hold an
            // integer: source is const, so the index operator cannot add a missing key.
            auto column = [&](const std::string& key) { return key == "0" ? 0 : source[key].get<int32_t>(); };
            EXPECT_EQ(row.Key(), column("id"));
            // For challenge this expects 11 from open_date and, on the next line, 211 from
            // close_date; for character_level both columns are "0", so both accessors must return
            // 0.
            EXPECT_EQ(row.OpenDate(), column(c.openColumn));
            EXPECT_EQ(row.CloseDate(), column(c.closeColumn));
            // For character this expects -100 from priority, while character_level names id and so
            // expects 1.
            EXPECT_EQ(row.Priority(), column(c.priorityColumn));
            // Comparing whole texts catches what the accessors do not show: a column that is left
            // out, renamed, moved or bound to the wrong member changes the output.
            EXPECT_EQ(engine::codec::JsonConverter::ToJson(engine::codec::Serializer::Serialize(rows)),
                      "[" + c.json + "]");
        }};
}

class DataTableResolverTest : public masterdata::testing::MasterRowFixture {};

// Runs the shared check on one sample row per table. A column added to a row class and its
// formatter has to be added to the sample too, in the same position, or the texts no longer match.
TEST_F(DataTableResolverTest, EveryRowTypeRoundTripsAllItsColumnsAndFeedsItsContract) {
    // Values differ within a row so that two swapped members cannot cancel out. They also cross
    // the size steps of MessagePack integers: in shortest form 127 and -32 fit in one byte, 200
    // and -100 need one more, 300 needs two more, and 65536, 70000 and -40000 need four more.
    const std::vector<RowCase> cases = {
        Case<BannerMaster>("banner", "open_date", "0", "priority",
                           "{\"id\":1,\"resource_id\":200,\"priority\":-100,\"transition\":70000,\"open_"
                           "date\":127,\"cloce_date\":-32}"),
        Case<ChallengeMaster>("challenge", "open_date", "close_date", "priority",
                              "{\"id\":1,\"challenge_interval_type\":200,\"priority\":-100,\"challenge_"
                              "group\":70000,\"challenge_conditions\":127,\"challenge_type\":-32,\"target_"
                              "id\":300,\"target_count\":65536,\"reward_item_id\":-40000,\"reward_count\":5,"
                              "\"open_date\":11,\"close_date\":211,\"beginner\":-88}"),
        Case<CharacterLevelMaster>("character_level", "0", "0", "id",
                                   "{\"id\":1,\"level\":200,\"friendship_count\":-100}"),
        Case<CharacterMaster>(
            "character", "open_date", "close_date", "priority",
            "{\"id\":1,\"character_type\":200,\"priority\":-100,\"open_date\":70000,\"close_date\":127}"),
        Case<CharacterRewardMaster>("character_reward", "0", "0", "id",
                                    "{\"id\":1,\"character_id\":200,\"level\":-100,\"reward_type\":70000,"
                                    "\"reward_item_id\":127,\"reward_count\":-32}"),
        Case<CurrencyMaster>(
            "currency", "0", "0", "id",
            "{\"id\":1,\"product_id\":\"product_id-text\",\"paid\":-100,\"free\":70000,\"total\":127}"),
        Case<DecoEffectMaster>("deco_effect", "0", "0", "id",
                               "{\"id\":1,\"effect_type\":200,\"target_value\":-100,\"effect_value\":70000}"),
        Case<DecoMaster>("deco", "0", "0", "id",
                         "{\"id\":1,\"deco_type\":200,\"size_x\":-100,\"size_y\":70000,\"effect_id\":127}"),
        Case<DecoProductionEffectMaster>("deco_production_effect", "0", "0", "id",
                                         "{\"id\":1,\"group\":200,\"grade\":-100,\"interval_sec\":70000,"
                                         "\"item_id\":127,\"item_count\":-32}"),
        Case<DecoProductionMaster>("deco_production", "0", "0", "id",
                                   "{\"id\":1,\"production_effect_group\":200,\"x\":-100,\"y\":70000}"),
        Case<GachaItemMaster>("gacha_item", "0", "0", "id",
                              "{\"id\":1,\"type\":200,\"item_id\":-100,\"count\":70000,\"rarity\":127}"),
        Case<IconMaster>("icon", "0", "0", "id", "{\"id\":1}"),
        Case<ItemMaster>("item", "0", "0", "id", "{\"id\":1,\"item_type\":200,\"item_number\":-100}"),
        Case<LocationEffectMaster>(
            "location_effect", "0", "0", "id",
            "{\"id\":1,\"effect_type\":200,\"target_spot\":-100,\"effect_value\":70000}"),
        Case<LocationMaster>("location", "0", "0", "id",
                             "{\"id\":1,\"scenario_resource_id\":\"scenario_resource_id-text\",\"scenario_"
                             "text_id\":\"scenario_text_id-text\",\"x\":70000,\"y\":127}"),
        Case<LocationSkinMaster>("location_skin", "0", "0", "id",
                                 "{\"id\":1,\"location_id\":200,\"effect_id\":-100}"),
        Case<PlayerLevelMaster>(
            "player_level", "0", "0", "id",
            "{\"id\":1,\"level\":200,\"max_heart\":-100,\"required_xp\":70000,\"tips_ids\":[4,-4,300]}"),
        Case<PuzzleItemMaster>("puzzle_item", "0", "0", "id",
                               "{\"id\":1,\"no_word\":200,\"no_silhouette\":-100}"),
        Case<PuzzleModeMaster>("puzzle_mode", "0", "0", "id",
                               "{\"id\":1,\"stage_type\":200,\"lower_spot_level\":-100,\"mode_weight\":70000,"
                               "\"drop_rate\":127}"),
        Case<QuestMaster>("quest", "0", "0", "id",
                          "{\"id\":1,\"icon_id\":200,\"quest_group\":-100,\"requested_ids\":[3,-3,300],"
                          "\"requested_amounts\":[4,-4,300],\"reward_item_id\":-32,\"reward_count\":300,"
                          "\"release_spot\":65536,\"release_quest_group\":-40000}"),
        Case<SettingMaster>(
            "setting", "0", "0", "id",
            "{\"id\":1,\"heart_recover_sec\":200,\"heart_recover_gem\":-100,\"booster_extend_sec\":70000,"
            "\"booster_hint_ms\":127,\"booster_lantern_sec\":-32,\"penalty_default_ms\":300,\"penalty_rate\":"
            "65536,\"penalty_max\":-40000,\"continuous_mistake_interval\":5,\"continuous_mistake_count\":11,"
            "\"continuous_penalty_interval\":211,\"player_level_reward_gem\":-88,\"spot_level_reward_gem\":"
            "70013,\"ticket_drop_count_min\":141,\"ticket_drop_count_max\":-17,\"ticket_drop_rate\":316,"
            "\"trunk_others_rate\":65553,\"trunk_follow_rate\":-39982,\"trunk_follower_rate\":24,\"daily_"
            "event_retry_jem\":21,\"lv1_time_bonus_15\":221,\"lv1_time_bonus_30\":-78,\"lv2_time_bonus_15\":"
            "70023,\"lv2_time_bonus_30\":151,\"lv3_time_bonus_15\":-7,\"lv3_time_bonus_30\":326,\"lv4_time_"
            "bonus_15\":65563,\"lv4_time_bonus_30\":-39972,\"lv5_time_bonus_15\":34,\"lv5_time_bonus_30\":31,"
            "\"lv6_time_bonus_15\":231,\"lv6_time_bonus_30\":-68,\"default_spots\":[33,-33,300],\"review_"
            "condition\":161}"),
        Case<ShopConditionsMaster>("shop_conditions", "open_date", "close_date", "id",
                                   "{\"id\":1,\"conditions_type\":200,\"min_lv\":-100,\"max_lv\":70000,"
                                   "\"open_date\":127,\"close_date\":-32}"),
        Case<ShopGroupMaster>("shop_group", "0", "0", "priority",
                              "{\"id\":1,\"shop_group_id\":200,\"priority\":-100,\"reward_item_id\":70000,"
                              "\"reward_count\":127}"),
        Case<ShopMaster>(
            "shop", "open_date", "close_date", "priority",
            "{\"id\":1,\"currency_id\":200,\"display_count\":-100,\"display_price\":70000,\"setting_price\":"
            "127,\"shop_type\":-32,\"shop_group_id\":300,\"priority\":65536,\"reset_type\":-40000,\"purchase_"
            "limit\":5,\"conditions_id\":11,\"resource_id\":\"resource_id-text\",\"duration_time\":-88,"
            "\"open_date\":70013,\"close_date\":141}"),
        Case<ShopSaleMaster>(
            "shop_sale", "open_date", "close_date", "id",
            "{\"id\":1,\"shop_id\":200,\"percentage\":-100,\"open_date\":70000,\"close_date\":127}"),
        Case<SpotDropGroupMaster>("spot_drop_group", "0", "0", "id",
                                  "{\"id\":1,\"drop_group_id\":200,\"drop_item_id\":-100,\"drop_count\":"
                                  "70000,\"drop_percent\":127}"),
        Case<SpotMaster>("spot", "0", "0", "priority",
                         "{\"id\":1,\"location_id\":200,\"tutorial\":-100,\"priority\":70000,\"open_day\":"
                         "127,\"background\":-32,\"resource_id\":300,\"bgm_id\":65536,\"character\":-40000}"),
        Case<SpotStageMaster>("spot_stage", "0", "0", "id",
                              "{\"id\":1,\"spot_id\":200,\"level\":-100,\"file_ids\":[3,-3,300],\"clear_"
                              "exp\":127,\"limit_time\":-32,\"target_count\":300,\"required_play_count\":"
                              "65536,\"required_item_id\":-40000,\"required_count\":5,\"drop_group_id\":11,"
                              "\"treasure_drop_rate\":211,\"treasure_group_id\":-88}"),
        Case<SpotTreasureGroupMaster>(
            "spot_treasure_group", "0", "0", "id",
            "{\"id\":1,\"treasure_group_id\":200,\"item_id\":-100,\"count\":70000,\"weight\":127}"),
        Case<TrunkItemMaster>("trunk_item", "0", "0", "id",
                              "{\"id\":1,\"type\":200,\"item_id\":-100,\"count\":70000,\"weight\":127}"),
        Case<TutorialMaster>("tutorial", "0", "0", "id",
                             "{\"id\":1,\"next_id\":200,\"tutorial_type\":-100,\"tutorial_type_value\":70000,"
                             "\"extra_value\":127}"),
    };
    // Keeps the list complete: a case that is dropped, or a table added without updating this
    // test's count, does not pass unnoticed.
    EXPECT_EQ(cases.size(), 31u);
    for (const RowCase& c : cases) {
        // Without this label a failure inside the shared lambda would not tell which of the row
        // types it belongs to.
        SCOPED_TRACE(c.name);
        // The case is passed to its own function, which reads the name, columns and text from it.
        c.check(c);
    }
}

TEST_F(DataTableResolverTest, ServesTheSameFormatterForEachOfItsTypesAndNothingElse) {
    const MessagePack::Resolvers::DataTableResolver& resolver =
        *MessagePack::Resolvers::DataTableResolver::Instance();
    // The sum is 2 helper types, 31 tables with a row and a list each, and 3 single records: 2 +
    // 62 + 3 = 67. One more table raises it by 2.
    EXPECT_EQ(resolver.Size(), 67u);
    // One sample of each kind of entry: a row, its list, the two helper types and the three single
    // records.
    const std::type_index served[] = {
        typeid(SpotStageMaster),
        typeid(std::vector<std::shared_ptr<const SpotStageMaster>>),
        typeid(std::vector<int32_t>),
        typeid(engine::OrderedMap<std::string, std::string>),
        typeid(Tarka::Setting::MasterData),
        typeid(RemoteMasterData),
        typeid(SerializerGenerator),
    };
    for (const std::type_index& type : served) {
        SCOPED_TRACE(type.name());
        const auto* formatter = resolver.GetFormatter(type);
        EXPECT_NE(formatter, nullptr);
        // A second lookup must return the same address, which shows that the formatter is stored
        // and not created for each request.
        EXPECT_EQ(resolver.GetFormatter(type), formatter);
    }
    // A null result is how the resolver declines a type, and it must do so for a type from outside
    // the master data.
    EXPECT_EQ(resolver.GetFormatter(typeid(SettingSave)), nullptr);
    // Differs from the served list only in holding rows by value instead of by shared pointer, so
    // it proves that the match is exact.
    EXPECT_EQ(resolver.GetFormatter(typeid(std::vector<SpotStageMaster>)), nullptr);
    // Text columns occur inside rows, but the string type itself has no entry here.
    EXPECT_EQ(resolver.GetFormatter(typeid(std::string)), nullptr);
    // The registry is filled table by table and is not itself a record with a formatter here.
    EXPECT_EQ(resolver.GetFormatter(typeid(DataTableProperty)), nullptr);
}

}  // namespace
