/*
 * Tests the table registry and the cache functions of a single Datatable against cache files. The
 * registry tests feed payloads to Update, then compare the held objects and read the files back
 * through a second registry, so memory and disk are checked apart. The cache tests call Datatable
 * directly or inject file failures to pin down which of the two changes when a step fails. Object
 * addresses serve as the proof that a table was kept or replaced.
 */
#include "masterdata/DataTableProperty.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/codec/CodecError.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Resources.h"
#include "masterdata/testing/MasterDataFixture.h"

namespace {

using Tarka::Setting::Datatable;

class DataTablePropertyTest : public masterdata::testing::MasterDataFixture {
protected:
    // The table keys of the registry, in its order.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        DataTableProperty::ForEachTable(DataTableProperty{}, [&](auto& table, auto) {
            // The properties of this temporary registry are all null, but decltype does not
            // evaluate its operand, so nothing is dereferenced; only the row type is used.
            names.push_back(std::decay_t<decltype(*table)>::Row::element_type::Name);
        });
        return names;
    }
    // A payload that carries every table with one row of the given id.
    static RemoteMasterData FullPayload(int32_t id) {
        RemoteMasterData payload;
        DataTableProperty::ForEachTable(DataTableProperty{}, [&](auto&, auto member) {
            // The row has no other column, so the rest of its members are not given by the
            // payload. For id 2 the text is [{"id":2}].
            payload.*member = "[{\"id\":" + std::to_string(id) + "}]";
        });
        return payload;
    }
    // Whether each table holds the object it held before (by position in registry order).
    static std::vector<const void*> Objects(const DataTableProperty& tables) {
        std::vector<const void*> objects;
        // An absent table adds a null pointer, so the positions still match those of Names().
        DataTableProperty::ForEachTable(tables, [&](auto& table, auto) { objects.push_back(table.get()); });
        return objects;
    }
};

TEST_F(DataTablePropertyTest, WithoutCacheFilesEveryTableStaysAbsent) {
    DataTableProperty tables;
    EXPECT_TRUE(tables.HasEmpty());
    tables.LoadFromLocal();
    EXPECT_TRUE(tables.HasEmpty());
    // LoadFromLocal assigns every property, and without a file it assigns null rather than an
    // empty table.
    for (const void* table : Objects(tables)) EXPECT_EQ(table, nullptr);
    EXPECT_EQ(Names().size(), 31u);
    EXPECT_EQ(Names().front(), "banner");
    EXPECT_EQ(Names().back(), "tutorial");
}

TEST_F(DataTablePropertyTest, PayloadWithOnlySpotFillsTheRestWithEmptyUncachedTables) {
    RemoteMasterData payload;
    payload.spot = R"([{"id":3,"location_id":1},{"id":4,"location_id":1}])";
    DataTableProperty tables;
    ASSERT_TRUE(tables.Update(payload).empty());

    EXPECT_FALSE(tables.HasEmpty());
    ASSERT_EQ(tables.Spot->Count(), 2);
    EXPECT_EQ(tables.Spot->ByID(4)->location_id, 1);
    EXPECT_EQ(tables.Item->Count(), 0);
    EXPECT_EQ(tables.Tutorial->Count(), 0);
    for (const std::string& name : Names()) {
        SCOPED_TRACE(name);
        // The tables that were only filled with empty ones must leave no file, or the next start
        // would load them as present.
        EXPECT_EQ(CacheExists(name), name == "spot");
    }

    // The cache holds the rows: a fresh registry reads them back, the others stay absent.
    DataTableProperty reloaded;
    reloaded.LoadFromLocal();
    ASSERT_TRUE(reloaded.Spot);
    EXPECT_EQ(reloaded.Spot->Count(), 2);
    EXPECT_EQ(reloaded.Spot->First()->id, 3);
    // Item was held as an empty table by the first registry, yet it is absent here because that
    // table was not cached.
    EXPECT_FALSE(reloaded.Item);
}

TEST_F(DataTablePropertyTest, PayloadChangesOnlyTheTablesItCarries) {
    DataTableProperty tables;
    ASSERT_TRUE(tables.Update(FullPayload(1)).empty());
    // Raw addresses are enough: Decode builds the new spot table while the old one is still held,
    // so the two cannot share an address.
    const std::vector<const void*> before = Objects(tables);

    RemoteMasterData payload;
    payload.spot = R"([{"id":9}])";
    ASSERT_TRUE(tables.Update(payload).empty());
    const std::vector<const void*> after = Objects(tables);
    const std::vector<std::string> names = Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // For spot both sides must be false, as its object was replaced; for each other table both
        // must be true.
        EXPECT_EQ(before[i] == after[i], names[i] != "spot");
    }
    EXPECT_EQ(tables.Spot->First()->id, 9);
}

TEST_F(DataTablePropertyTest, InvalidTableStopsTheUpdateBeforeAnyTableIsReplaced) {
    DataTableProperty tables;
    ASSERT_TRUE(tables.Update(FullPayload(1)).empty());
    const std::vector<const void*> before = Objects(tables);

    // Tables before and after the bad one in registry order: none of them is taken over.
    for (const char* text : {R"([{"id":"two"}])", "null", "[{"}) {
        SCOPED_TRACE(text);
        RemoteMasterData payload = FullPayload(2);
        payload.item = text;
        EXPECT_THROW((void)tables.Update(payload), engine::codec::DecodeError);
        EXPECT_EQ(Objects(tables), before);
        // Icon comes just before Item in the registry, so its new row with id 2 had already
        // decoded when Item failed; it must still show id 1. Tutorial is the last table and covers
        // the other side.
        EXPECT_EQ(tables.Icon->First()->id, 1);
        EXPECT_EQ(tables.Tutorial->First()->id, 1);

        // The files are checked as well: a save made before the failure would show up here as id
        // 2.
        DataTableProperty reloaded;
        reloaded.LoadFromLocal();
        EXPECT_EQ(reloaded.Icon->First()->id, 1);
        EXPECT_EQ(reloaded.Item->First()->id, 1);
    }
}

TEST_F(DataTablePropertyTest, DamagedCacheFileGivesAnEmptyTable) {
    RemoteMasterData payload;
    payload.item = R"([{"id":1,"item_type":4,"item_number":2}])";
    DataTableProperty tables;
    ASSERT_TRUE(tables.Update(payload).empty());
    std::vector<std::uint8_t> noise(100);
    // The bytes follow a fixed formula, starting 11, 48, 85, so each run damages the file in the
    // same way.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i * 37 + 11);
    ASSERT_TRUE(engine::PersistentData::Write(CachePath("item"), noise).Ok());

    DataTableProperty reloaded;
    reloaded.LoadFromLocal();
    // A damaged file counts as present, so Item is an empty table, while Spot never had a file and
    // stays null.
    ASSERT_TRUE(reloaded.Item);
    EXPECT_EQ(reloaded.Item->Count(), 0);
    EXPECT_FALSE(reloaded.Spot);
}

class DatatableCacheTest : public masterdata::testing::MasterDataFixture {};

TEST_F(DatatableCacheTest, UpdateWithoutTextKeepsTheCurrentTableAndWritesNothing) {
    const auto current = std::make_shared<const Datatable<IconMaster>>();
    // Without a text the very same object comes back, not a copy; with no current table either,
    // the next call must supply an empty one.
    EXPECT_EQ(Datatable<IconMaster>::UpdateDatatable(std::nullopt, current, "icon"), current);
    const auto fresh = Datatable<IconMaster>::UpdateDatatable(std::nullopt, nullptr, "icon");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Count(), 0);
    EXPECT_FALSE(CacheExists("icon"));

    // An empty list is still a text: it replaces the current table with a new empty object and is
    // cached, unlike the missing text above.
    const auto empty = Datatable<IconMaster>::UpdateDatatable(std::string("[]"), current, "icon");
    EXPECT_NE(empty, current);
    EXPECT_EQ(empty->Count(), 0);
    EXPECT_TRUE(CacheExists("icon"));
    EXPECT_EQ(Datatable<IconMaster>::LoadDatatable("icon")->Count(), 0);
}

TEST_F(DatatableCacheTest, DecodingErrorLeavesTheCacheFileAsItWas) {
    Datatable<IconMaster>::UpdateDatatable(std::string(R"([{"id":3}])"), nullptr, "icon");
    const auto before = engine::PersistentData::Read(CachePath("icon"));
    ASSERT_TRUE(before.status.Ok());

    // The first row is valid and the second has a null id, so the error comes after part of the
    // list has decoded. The file bytes must still be the same.
    EXPECT_THROW(
        Datatable<IconMaster>::UpdateDatatable(std::string(R"([{"id":3},{"id":null}])"), nullptr, "icon"),
        engine::codec::DecodeError);
    EXPECT_EQ(engine::PersistentData::Read(CachePath("icon")).data, before.data);
    EXPECT_EQ(Datatable<IconMaster>::LoadDatatable("icon")->First()->id, 3);
}

TEST_F(DatatableCacheTest, FailedCacheWriteKeepsTheOldTableAndAFailedRenameIsReported) {
    DataTableProperty tables;
    RemoteMasterData first;
    first.icon = R"([{"id":1}])";
    ASSERT_TRUE(tables.Update(first).empty());
    // Holding the pointer keeps the old table alive, so the later comparison tests identity and
    // not just equal rows.
    const auto held = tables.Icon;

    // The temporary file cannot be written: the download fails and the held table stays.
    RemoteMasterData second;
    second.icon = R"([{"id":2}])";
    // The payload carries only icon, so the one injected failure is bound to hit the save of that
    // table.
    engine::PersistentData::FailNext(engine::FileOperation::Write);
    EXPECT_THROW((void)tables.Update(second), Tarka::Setting::DatatableSaveError);
    EXPECT_EQ(tables.Icon, held);

    // Only the final rename fails: the new rows are used, the old cache file stays, and the update names
    // the table whose cache is behind.
    engine::PersistentData::FailNext(engine::FileOperation::Replace);
    EXPECT_EQ(tables.Update(second), std::vector<std::string>{"icon"});
    EXPECT_EQ(tables.Icon->First()->id, 2);
    EXPECT_EQ(Datatable<IconMaster>::LoadDatatable("icon")->First()->id, 1);

    // Only the folder flush after the rename fails: the cache file holds the new rows, so it is current.
    RemoteMasterData third;
    third.icon = R"([{"id":3}])";
    engine::PersistentData::FailNext(engine::FileOperation::FlushFolder);
    EXPECT_TRUE(tables.Update(third).empty());
    EXPECT_EQ(tables.Icon->First()->id, 3);
    // The file held id 1 before this update, so reading id 3 proves that the rename itself took
    // effect.
    EXPECT_EQ(Datatable<IconMaster>::LoadDatatable("icon")->First()->id, 3);
}

TEST_F(DatatableCacheTest, BuiltInResourceTablesAreDecodedWithoutCaching) {
    ASSERT_TRUE(std::filesystem::create_directories(TempDir() / "resources" / "Master"));
    { std::ofstream(TempDir() / "resources" / "Master" / "spot.json") << R"([{"id":4,"tutorial":1}])"; }
    engine::Resources::SetRoot(TempDir() / "resources");
    DataTableProperty tables;
    tables.LoadFromResources();
    // The root is reset before the checks, because a failing ASSERT leaves the test at once and
    // would otherwise skip the reset.
    engine::Resources::Reset();
    EXPECT_FALSE(tables.HasEmpty());
    ASSERT_EQ(tables.Spot->Count(), 1);
    EXPECT_EQ(tables.Spot->First()->tutorial, 1);
    // Only spot.json exists under this root; a table without a resource becomes empty, not absent,
    // which is why HasEmpty is false above.
    EXPECT_EQ(tables.Item->Count(), 0);
    EXPECT_FALSE(engine::PersistentData::DirectoryExists("master"));
}

}  // namespace
