/*
 * Tests the master data holder in two groups: updates with their stamp and cache files, and
 * lookups over tables built in memory. The update tests send JSON payloads, make single file
 * operations fail through FailNext, and use ResetInstance followed by LoadFromFile to play a
 * restart. They compare what is held in memory with what such a restart finds on disk. The lookup
 * tests assign tables directly to the instance, with duplicates and unsorted ids chosen so that a
 * wrong order or a wrong key changes the result.
 */
#include "masterdata/MasterData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/codec/CodecError.h"
#include "engine/codec/Serializer.h"
#include "engine/platform/PersistentData.h"
#include "engine/testing/ByteLiterals.h"
#include "masterdata/MasterDataFormatter.h"
#include "masterdata/testing/MasterDataFixture.h"
#include "store/SaveStatus.h"

namespace {

using Tarka::Setting::Datatable;
using Tarka::Setting::MasterData;

// Makes a held table straight from rows, with no JSON and no cache file involved.
template <class T>
std::shared_ptr<const Datatable<T>> Table(std::vector<std::shared_ptr<const T>> rows) {
    return std::make_shared<const Datatable<T>>(std::move(rows));
}

// Reduces rows to their ids in the given order, so that one comparison checks both the selection
// and its order.
template <class T>
std::vector<int32_t> Ids(const std::vector<std::shared_ptr<const T>>& rows) {
    std::vector<int32_t> ids;
    for (const auto& row : rows) ids.push_back(row->id);
    return ids;
}

class MasterDataTest : public masterdata::testing::MasterDataFixture {
protected:
    // A payload that carries each table as an empty JSON array. ForEachTable passes the matching
    // payload member as a pointer to member, so a table added there is covered here too.
    static RemoteMasterData FullPayload() {
        RemoteMasterData payload;
        DataTableProperty::ForEachTable(DataTableProperty{},
                                        [&](auto&, auto member) { payload.*member = "[]"; });
        return payload;
    }
    // The raw bytes on disk, for telling whether a save took place at all.
    static engine::FileRead<std::vector<std::uint8_t>> StampFile() {
        return engine::PersistentData::Read("master/mst.pbs");
    }
};

// Asking for the instance reads the missing file as stamp 0 and does not create it.
TEST_F(MasterDataTest, FirstRunHasStampZeroAndNoTables) {
    EXPECT_EQ(MasterData::Instance().UpdatedAt(), 0);
    EXPECT_FALSE(MasterData::HasData());
    EXPECT_TRUE(MasterData::Instance().Master().HasEmpty());
    EXPECT_FALSE(engine::PersistentData::Exists("master/mst.pbs"));
}

// Starts with all tables present but empty, adds setting rows, then takes one table away.
TEST_F(MasterDataTest, HasDataNeedsEveryTableAndASettingRow) {
    RemoteMasterData payload = FullPayload();
    ASSERT_TRUE(MasterData::Instance().UpdateFromApiResponse(payload, 1));
    EXPECT_FALSE(MasterData::HasData());  // all present, setting empty
    EXPECT_THROW(MasterData::Instance().Setting(), std::out_of_range);

    payload.setting = R"([{"id":1,"heart_recover_sec":1800},{"id":2,"heart_recover_sec":60}])";
    // The stamp is 1 again: the tables are installed even though an equal stamp leads to no save.
    ASSERT_TRUE(MasterData::Instance().UpdateFromApiResponse(payload, 1));
    // An empty item table does not count as absent.
    EXPECT_EQ(MasterData::Instance().Master().Item->Count(), 0);
    EXPECT_TRUE(MasterData::HasData());
    // Of the two setting rows the first in the file is used, hence 1800 and not 60.
    EXPECT_EQ(MasterData::Instance().Setting()->heart_recover_sec, 1800);

    // One absent table is enough to turn the answer, although the setting row is still there.
    MasterData::Instance().Master().Banner = nullptr;
    EXPECT_FALSE(MasterData::HasData());
}

TEST_F(MasterDataTest, StampIsSavedOnlyWhenItChanges) {
    ASSERT_TRUE(MasterData::Instance().UpdateFromApiResponse(FullPayload(), 0));
    EXPECT_FALSE(engine::PersistentData::Exists("master/mst.pbs"));  // equal to the fresh stamp

    ASSERT_TRUE(MasterData::Instance().UpdateFromApiResponse(FullPayload(), 1700000000));
    const auto saved = StampFile();
    ASSERT_TRUE(saved.status.Ok());
    ASSERT_TRUE(MasterData::Instance().UpdateFromApiResponse(FullPayload(), 1700000000));
    EXPECT_EQ(StampFile().data, saved.data);  // every save draws a new salt, so equal bytes mean no save

    // Dropping the instance stands for a restart: the stamp comes back from its file, the tables
    // only with LoadFromFile.
    MasterData::ResetInstance();
    EXPECT_EQ(MasterData::Instance().UpdatedAt(), 1700000000);
    EXPECT_TRUE(MasterData::Instance().Master().HasEmpty());  // the stamp file holds no tables
    // The updates above wrote a cache file for each table, from which all of them return.
    MasterData::Instance().LoadFromFile();
    EXPECT_FALSE(MasterData::Instance().Master().HasEmpty());

    // Reset once more afterwards, so that the 0 checked is the stored one and not merely the held
    // one.
    ASSERT_TRUE(MasterData::Instance().ResetUpdatedTime());
    MasterData::ResetInstance();
    EXPECT_EQ(MasterData::Instance().UpdatedAt(), 0);
}

// The item text is broken JSON, so the decode throws before the new stamp 6 is looked at.
TEST_F(MasterDataTest, FailedUpdateKeepsTheOldStamp) {
    ASSERT_TRUE(MasterData::Instance().UpdateFromApiResponse(FullPayload(), 5));
    RemoteMasterData payload = FullPayload();
    payload.item = "[{";
    // The cast to void drops the [[nodiscard]] result, which does not arrive here because the call
    // throws.
    EXPECT_THROW((void)MasterData::Instance().UpdateFromApiResponse(payload, 6), engine::codec::DecodeError);
    EXPECT_EQ(MasterData::Instance().UpdatedAt(), 5);
    // After the reset the stamp is read from the file, which must hold 5 as well.
    MasterData::ResetInstance();
    EXPECT_EQ(MasterData::Instance().UpdatedAt(), 5);
}

// The text "null" is valid JSON but no table: it must raise a decode error and not clear the held
// table. Memory, cache file and stamp are compared with their state before the update.
TEST_F(MasterDataTest, NullTableTextStopsTheUpdateWithTheHeldTableCacheAndStamp) {
    RemoteMasterData good = FullPayload();
    good.setting = R"([{"id":1,"heart_recover_sec":1800}])";
    good.tutorial = R"([{"id":4}])";
    ASSERT_TRUE(MasterData::Instance().UpdateFromApiResponse(good, 5));
    // Keeps the pointer, so that the later comparison proves the very same table object is still
    // held, not an equal copy.
    const auto heldSetting = MasterData::Instance().Master().Setting;
    const auto settingCache = engine::PersistentData::Read(CachePath("setting"));
    ASSERT_TRUE(settingCache.status.Ok());

    // Setting is spoiled while tutorial gets a valid new row 9; the failure must keep that one out
    // too, leaving row 4.
    RemoteMasterData payload = good;
    payload.setting = "null";
    payload.tutorial = R"([{"id":9}])";
    EXPECT_THROW((void)MasterData::Instance().UpdateFromApiResponse(payload, 6), engine::codec::DecodeError);
    EXPECT_EQ(MasterData::Instance().Master().Setting, heldSetting);
    EXPECT_EQ(MasterData::Instance().Master().Tutorial->First()->id, 4);  // after setting: not reached
    EXPECT_TRUE(MasterData::HasData());
    EXPECT_EQ(engine::PersistentData::Read(CachePath("setting")).data, settingCache.data);
    EXPECT_EQ(MasterData::Instance().UpdatedAt(), 5);

    // The same again after a restart, where the tables come from the cache files.
    MasterData::ResetInstance();
    EXPECT_EQ(MasterData::Instance().UpdatedAt(), 5);
    MasterData::Instance().LoadFromFile();
    EXPECT_TRUE(MasterData::HasData());
    EXPECT_EQ(MasterData::Instance().Setting()->heart_recover_sec, 1800);
}

// Sends a new spot table three times, each time with another file operation failing. Table in use,
// cache file and stamp may then differ, but the new stamp must not stand beside an old cache.
TEST_F(MasterDataTest, TheStampMovesOnlyWhenEveryCacheHoldsTheNewRows) {
    struct Case {
        const char* name;
        engine::FileOperation fail;
        bool throws;        // the update stops: the held spot table stays
        bool cacheCurrent;  // the spot cache file holds the new rows
    };
    const Case cases[] = {
        {"temporary file not written", engine::FileOperation::Write, true, false},
        {"final rename failed", engine::FileOperation::Replace, false, false},
        {"folder not flushed after the rename", engine::FileOperation::FlushFolder, false, true},
    };
    // Raised before each update, so that no stamp equals the held one. The cases use 11 and 12, 13
    // and 14, 15 and 16; the held stamp ends at 11, 13 and 16.
    int32_t stamp = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteMasterData old = FullPayload();
        old.spot = R"([{"id":1,"location_id":5}])";
        ASSERT_TRUE(MasterData::Instance().UpdateFromApiResponse(old, ++stamp));
        const int32_t oldStamp = stamp;

        // Carries the spot table alone, so the first file operation of the update, the one made to
        // fail, belongs to the spot cache.
        RemoteMasterData fresh;
        fresh.spot = R"([{"id":2,"location_id":5}])";
        engine::PersistentData::FailNext(c.fail);
        if (c.throws) {
            EXPECT_THROW((void)MasterData::Instance().UpdateFromApiResponse(fresh, ++stamp),
                         Tarka::Setting::DatatableSaveError);
        } else {
            const Nimbel::SaveStatus status = MasterData::Instance().UpdateFromApiResponse(fresh, ++stamp);
            // The unflushed folder still gives a good result: the cache file holds the new rows,
            // so it is not reported as stale and the stamp is saved as usual.
            EXPECT_EQ(status.Ok(), c.cacheCurrent) << status.detail;
            if (!c.cacheCurrent) {
                // The message has to name the table whose cache was not replaced.
                EXPECT_NE(status.detail.find("spot"), std::string::npos) << status.detail;
            }
        }
        // The rows in use: the old ones after the exception, the new ones otherwise, even when the
        // cache file could not be replaced.
        EXPECT_EQ(Ids(MasterData::GetSpots(5)), (std::vector<int32_t>{c.throws ? 1 : 2}));
        EXPECT_EQ(MasterData::Instance().UpdatedAt(), c.cacheCurrent ? stamp : oldStamp);

        // What the next start sees: old rows only ever under the old stamp.
        MasterData::ResetInstance();
        MasterData::Instance().LoadFromFile();
        EXPECT_EQ(MasterData::Instance().UpdatedAt(), c.cacheCurrent ? stamp : oldStamp);
        // After the restart the cache file decides. In the rename case spot 2 was in use before,
        // and spot 1 is back now.
        EXPECT_EQ(Ids(MasterData::GetSpots(5)), (std::vector<int32_t>{c.cacheCurrent ? 2 : 1}));
    }
}

// Follows the error of each failing step of the stamp save up to the caller, and checks which
// stamp is held and which is stored.
TEST_F(MasterDataTest, AFailedStampSaveReachesTheCaller) {
    ASSERT_TRUE(MasterData::Instance().UpdateFromApiResponse(FullPayload(), 5));
    const auto saved = StampFile();

    // A payload without table texts writes no cache: the one write is that of "mst.pbs", which fails.
    // The held and stored stamps stay, so that the tables are asked for again.
    const RemoteMasterData payload;
    engine::PersistentData::FailNext(engine::FileOperation::Write);
    const Nimbel::SaveStatus failed = MasterData::Instance().UpdateFromApiResponse(payload, 6);
    EXPECT_EQ(failed.error, Nimbel::SaveError::WriteTemporary);
    EXPECT_NE(failed.detail.find("mst.pbs"), std::string::npos) << failed.detail;
    // The update had already taken over 6 before saving, so 5 here shows that it was put back.
    EXPECT_EQ(MasterData::Instance().UpdatedAt(), 5);
    EXPECT_EQ(StampFile().data, saved.data);

    // The flush after the rename fails: "mst.pbs" holds the new stamp, and the result says so.
    engine::PersistentData::FailNext(engine::FileOperation::FlushFolder);
    const Nimbel::SaveStatus unflushed = MasterData::Instance().UpdateFromApiResponse(payload, 6);
    EXPECT_EQ(unflushed.error, Nimbel::SaveError::FlushFolder);
    // An error and a replaced file at once: this is why the update asks Replaced() before it puts
    // the old stamp back.
    EXPECT_TRUE(unflushed.Replaced());
    EXPECT_EQ(MasterData::Instance().UpdatedAt(), 6);

    // The rename fails, so the file still holds 6 while the held stamp is 0.
    engine::PersistentData::FailNext(engine::FileOperation::Replace);
    EXPECT_EQ(MasterData::Instance().ResetUpdatedTime().error, Nimbel::SaveError::Replace);
    EXPECT_EQ(MasterData::Instance().UpdatedAt(), 0);  // this run asks for the tables again all the same
    // The restart brings back the stored 6: the request to fetch everything again lasted for the
    // earlier run only.
    MasterData::ResetInstance();
    EXPECT_EQ(MasterData::Instance().UpdatedAt(), 6);
}

// Pins the format of the stamp file and how the reader treats longer, empty and mistyped arrays.
TEST_F(MasterDataTest, StampFileIsAOneElementArray) {
    using engine::codec::Serializer;
    using engine::testing::Hex;
    // 0x91 opens an array of one element and 0xcd a 16-bit unsigned integer: 0x01 * 256 + 0x2c =
    // 256 + 44 = 300.
    EXPECT_EQ(Serializer::Serialize(MasterData(300)), Hex({0x91, 0xcd, 0x01, 0x2c}));
    // Three elements: the stamp 5, the string "x" and an empty array. The last two are skipped.
    EXPECT_EQ(Serializer::Deserialize<MasterData>(Hex({0x93, 0x05, 0xa1, 0x78, 0x90})).UpdatedAt(), 5);
    EXPECT_EQ(Serializer::Deserialize<MasterData>(Hex({0x90})).UpdatedAt(), 0);
    // A string in the place of the stamp is an error, unlike extra elements behind it.
    EXPECT_THROW(Serializer::Deserialize<MasterData>(Hex({0x91, 0xa1, 0x78})), engine::codec::DecodeError);

    // An unreadable stamp file starts afresh.
    ASSERT_TRUE(engine::PersistentData::CreateDirectory("master").Ok());
    ASSERT_TRUE(engine::PersistentData::Write("master/mst.pbs", std::vector<std::uint8_t>(64, 0x5a)).Ok());
    // The instance has not been used before in this test, so this call is the one that reads the
    // damaged file.
    EXPECT_EQ(MasterData::Instance().UpdatedAt(), 0);
}

// Adds builders that take just the columns the lookups read and fill the others with fixed values.
class MasterDataLookupTest : public MasterDataTest {
protected:
    // Writable access to the held tables: assigning one changes memory alone and leaves cache
    // files and stamp as they are.
    DataTableProperty& Tables() { return MasterData::Instance().Master(); }

    static std::shared_ptr<const SpotMaster> Spot(int32_t id, int32_t location, int32_t tutorial,
                                                  int32_t openDay) {
        return std::make_shared<const SpotMaster>(id, location, tutorial, 0, openDay, 0, 0, 0, 0);
    }
    static std::shared_ptr<const SpotStageMaster> Stage(int32_t id, int32_t spot, int32_t level,
                                                        int32_t dropGroup = 0, int32_t treasureGroup = 0) {
        return std::make_shared<const SpotStageMaster>(id, spot, level, std::vector<int32_t>{}, 0, 0, 0, 0, 0,
                                                       0, dropGroup, 0, treasureGroup);
    }
    static std::shared_ptr<const PlayerLevelMaster> Level(int32_t id, int32_t level) {
        return std::make_shared<const PlayerLevelMaster>(id, level, 0, 0, std::vector<int32_t>{});
    }
    static std::shared_ptr<const CharacterRewardMaster> Reward(int32_t id, int32_t character, int32_t level) {
        return std::make_shared<const CharacterRewardMaster>(id, character, level, 1, 0, 0);
    }
    static std::shared_ptr<const ShopMaster> Shop(int32_t id, int32_t priority, int32_t group = 0) {
        return std::make_shared<const ShopMaster>(id, 0, 0, 0, 0, 1, group, priority, 0, 0, 0, std::nullopt,
                                                  0, 0, 0);
    }
};

TEST_F(MasterDataLookupTest, StagesFirstInFileOrderAndTheTopLevel) {
    // Rows 2 and 3 share spot 7 and level 2, so the first in the file must win; row 4 has another
    // spot, which a search by level alone would confuse with row 5.
    Tables().SpotStage = Table<SpotStageMaster>(
        {Stage(1, 7, 1), Stage(2, 7, 2), Stage(3, 7, 2), Stage(4, 8, 3), Stage(5, 7, 3)});
    EXPECT_EQ(MasterData::GetStage(7, 2)->id, 2);
    EXPECT_EQ(MasterData::GetStage(8, 3)->id, 4);
    EXPECT_EQ(MasterData::GetStage(7, 4), nullptr);
    EXPECT_FALSE(MasterData::IsMaxLvStage(7, 2));
    EXPECT_TRUE(MasterData::IsMaxLvStage(7, 3));
    // Spot 9 has no stage at all, so no level 1 is found above 0.
    EXPECT_TRUE(MasterData::IsMaxLvStage(9, 0));

    // Nothing lies above the largest level, whatever a wrapped-around level would find.
    constexpr int32_t top = std::numeric_limits<int32_t>::max();
    // The row with the smallest int is a trap: a level that wrapped around from the largest one
    // would find it and answer false.
    Tables().SpotStage = Table<SpotStageMaster>(
        {Stage(1, 7, std::numeric_limits<int32_t>::min()), Stage(2, 7, top - 1), Stage(3, 7, top)});
    EXPECT_FALSE(MasterData::IsMaxLvStage(7, top - 1));
    EXPECT_TRUE(MasterData::IsMaxLvStage(7, top));
}

TEST_F(MasterDataLookupTest, SpotsOfALocationAndTheDailySpot) {
    // Spot 3 has tutorial value 2 and so belongs in neither list; spot 4 lies in another location.
    Tables().Spot = Table<SpotMaster>({Spot(1, 5, 0, 1), Spot(2, 5, 1, 1), Spot(3, 5, 2, 4), Spot(4, 6, 0, 4),
                                       Spot(5, 5, 0, 4), Spot(6, 5, 1, 8)});
    EXPECT_EQ(Ids(MasterData::GetSpots(5)), (std::vector<int32_t>{1, 5}));
    EXPECT_EQ(Ids(MasterData::GetTutorialSpots(5)), (std::vector<int32_t>{2, 6}));
    EXPECT_TRUE(MasterData::GetSpots(9).empty());
    // Wednesday is open-day type 4; the first such spot, whatever else it is.
    EXPECT_EQ(MasterData::GetCurrentDailySpot(4)->id, 3);
    // Spot 6 is a tutorial spot and is found all the same, as the day is the sole condition.
    EXPECT_EQ(MasterData::GetCurrentDailySpot(8)->id, 6);
    EXPECT_EQ(MasterData::GetCurrentDailySpot(2), nullptr);
}

TEST_F(MasterDataLookupTest, PlayerLevels) {
    // Level 5 occurs twice and is not in order: the search for the maximum takes the last such
    // row, 13, the search by level the first, 11.
    Tables().PlayerLevel = Table<PlayerLevelMaster>({Level(10, 1), Level(11, 5), Level(12, 3), Level(13, 5)});
    EXPECT_EQ(MasterData::GetMaxPlayerLevelMaster()->id, 13);
    EXPECT_EQ(MasterData::GetPlayerLevelMaster(5)->id, 11);
    EXPECT_EQ(MasterData::GetPlayerLevelMaster(2), nullptr);
    EXPECT_TRUE(MasterData::IsMaxPlayerLv(1));  // no level 2 row
    // Level 4 has no row itself, but level 5 has one, and that alone decides.
    EXPECT_FALSE(MasterData::IsMaxPlayerLv(4));
    constexpr int32_t top = std::numeric_limits<int32_t>::max();
    // The smallest level again stands ready to be found by a wrapped-around search.
    Tables().PlayerLevel = Table<PlayerLevelMaster>(
        {Level(1, std::numeric_limits<int32_t>::min()), Level(2, top - 1), Level(3, top)});
    EXPECT_FALSE(MasterData::IsMaxPlayerLv(top - 1));
    EXPECT_TRUE(MasterData::IsMaxPlayerLv(top));
    // A held table without rows; the absent one is tested in AbsentTablesReadAsEmpty.
    Tables().PlayerLevel = Table<PlayerLevelMaster>({});
    EXPECT_THROW(MasterData::GetMaxPlayerLevelMaster(), std::out_of_range);
}

TEST_F(MasterDataLookupTest, CharacterRewardsIncludeThoseForEveryResident) {
    Tables().CharacterReward =
        Table<CharacterRewardMaster>({Reward(1, 7, 2), Reward(2, 0, 2), Reward(3, 8, 2), Reward(4, 7, 3),
                                      Reward(5, 7, 2), Reward(6, 0, 1)});
    // Rows 1 and 5 are resident 7's own and row 2 is shared; row 3 belongs to another resident and
    // row 4 to another level.
    EXPECT_EQ(Ids(MasterData::GetCharacterRewardMasterList(7, 2)), (std::vector<int32_t>{1, 2, 5}));
    // Resident 9 has no rows of its own and still gets the shared one of level 1.
    EXPECT_EQ(Ids(MasterData::GetCharacterRewardMasterList(9, 1)), (std::vector<int32_t>{6}));
}

// Products 5 and 3 have equal priority. File order puts 5 first, while ArrayOrder puts 3 first
// because of its smaller id.
TEST_F(MasterDataLookupTest, ShopOrderBreaksPriorityTiesByFileOrder) {
    Tables().Shop = Table<ShopMaster>({Shop(5, 10), Shop(7, 20), Shop(3, 10)});
    EXPECT_EQ(Ids(MasterData::GetShopOrder()), (std::vector<int32_t>{7, 5, 3}));
    EXPECT_EQ(Ids(Tables().Shop->ArrayOrder()), (std::vector<int32_t>{7, 3, 5}));
}

// The ids in the tables do not ascend, so a result sorted by id would differ from the expected
// file order.
TEST_F(MasterDataLookupTest, GroupsOfAStageAndOfAShopProductInFileOrder) {
    Tables().SpotDropGroup =
        Table<SpotDropGroupMaster>({std::make_shared<const SpotDropGroupMaster>(4, 2, 0, 0, 0),
                                    std::make_shared<const SpotDropGroupMaster>(1, 3, 0, 0, 0),
                                    std::make_shared<const SpotDropGroupMaster>(2, 2, 0, 0, 0)});
    Tables().SpotTreasureGroup =
        Table<SpotTreasureGroupMaster>({std::make_shared<const SpotTreasureGroupMaster>(9, 6, 0, 0, 0),
                                        std::make_shared<const SpotTreasureGroupMaster>(8, 5, 0, 0, 0)});
    Tables().ShopGroup = Table<ShopGroupMaster>({std::make_shared<const ShopGroupMaster>(3, 1, 50, 0, 0),
                                                 std::make_shared<const ShopGroupMaster>(1, 1, 90, 0, 0),
                                                 std::make_shared<const ShopGroupMaster>(2, 2, 0, 0, 0)});
    // Drop group 2 and treasure group 6: the drop rows 4 and 2 match the first, the treasure row 9
    // the second.
    const auto stage = Stage(1, 1, 1, 2, 6);
    EXPECT_EQ(Ids(MasterData::GetSpotStageDropGroup(*stage)), (std::vector<int32_t>{4, 2}));
    EXPECT_EQ(Ids(MasterData::GetSpotTreasureGroup(*stage)), (std::vector<int32_t>{9}));
    // Treasure group 7 has no rows, which gives an empty list and no error.
    EXPECT_TRUE(MasterData::GetSpotTreasureGroup(*Stage(1, 1, 1, 2, 7)).empty());
    EXPECT_EQ(Ids(MasterData::GetShopGroup(*Shop(1, 0, 1))), (std::vector<int32_t>{3, 1}));
}

TEST_F(MasterDataLookupTest, ItemsAndProductionEffects) {
    // Items 1 and 2 share kind 4 and number 2, so the first is expected; item 3 differs in kind
    // alone.
    Tables().Item = Table<ItemMaster>({std::make_shared<const ItemMaster>(1, 4, 2),
                                       std::make_shared<const ItemMaster>(2, 4, 2),
                                       std::make_shared<const ItemMaster>(3, 5, 2)});
    EXPECT_EQ(MasterData::GetItemMaster(4, 2)->id, 1);
    EXPECT_EQ(MasterData::GetItemMaster(5, 2)->id, 3);
    EXPECT_EQ(MasterData::GetItemMaster(6, 2), nullptr);

    Tables().DecoProduction =
        Table<DecoProductionMaster>({std::make_shared<const DecoProductionMaster>(20, 7, 0, 0)});
    // Rows 2 and 3 both fit group 7 at grade 2, so the first wins. Row 4 has group 20, equal to
    // the production's id: it would turn up if the id were taken for the group.
    Tables().DecoProductionEffect = Table<DecoProductionEffectMaster>(
        {std::make_shared<const DecoProductionEffectMaster>(1, 7, 1, 60, 0, 0),
         std::make_shared<const DecoProductionEffectMaster>(2, 7, 2, 90, 0, 0),
         std::make_shared<const DecoProductionEffectMaster>(3, 7, 2, 120, 0, 0),
         std::make_shared<const DecoProductionEffectMaster>(4, 20, 2, 30, 0, 0)});
    EXPECT_EQ(MasterData::GetProductionEffectMaster(20, 2)->id, 2);
    EXPECT_EQ(MasterData::GetProductionEffectMaster(20, 3), nullptr);
    EXPECT_EQ(MasterData::GetProductionEffectMaster(7, 2), nullptr);  // 7 is a group, not a production
}

// No table is set, so the ordinary lookups answer null or empty, whereas Setting and
// GetMaxPlayerLevelMaster, which have no such answer, throw.
TEST_F(MasterDataLookupTest, AbsentTablesReadAsEmpty) {
    EXPECT_EQ(MasterData::GetStage(1, 1), nullptr);
    EXPECT_TRUE(MasterData::GetSpots(1).empty());
    EXPECT_EQ(MasterData::GetProductionEffectMaster(1, 1), nullptr);
    EXPECT_THROW(MasterData::Instance().Setting(), std::out_of_range);
    EXPECT_THROW(MasterData::GetMaxPlayerLevelMaster(), std::out_of_range);
}

// Keeps a list from before an update and reads it afterwards: the shared pointers hold the old row
// 1 although a new lookup already gives row 2.
TEST_F(MasterDataLookupTest, RowsHandedOutOutliveTheirTable) {
    Tables().Spot = Table<SpotMaster>({Spot(1, 5, 0, 1)});
    const auto kept = MasterData::GetSpots(5);
    RemoteMasterData payload;
    payload.spot = R"([{"id":2,"location_id":5}])";
    // Stamp 0 equals the fresh one, so the update replaces the table without saving the stamp.
    ASSERT_TRUE(MasterData::Instance().UpdateFromApiResponse(payload, 0));
    EXPECT_EQ(Ids(MasterData::GetSpots(5)), (std::vector<int32_t>{2}));
    // ASSERT guards the index access on the next line.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->id, 1);
}

}  // namespace
