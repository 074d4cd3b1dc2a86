/*
 * Checks table lookup, ordering, open windows and JSON decoding, all in memory without a cache
 * file. The first tests build tables from rows made by Spot and Shop; the later ones decode texts
 * through FromJson on a shared fixture. Ids reduces a list of rows to its ids, so one comparison
 * checks both content and order.
 */
#include "masterdata/Datatable.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/codec/CodecError.h"
#include "engine/codec/JsonArrayWindows.h"
#include "engine/codec/Serializer.h"
#include "masterdata/BannerMaster.h"
#include "masterdata/ItemMaster.h"
#include "masterdata/ShopMaster.h"
#include "masterdata/SpotMaster.h"
#include "masterdata/testing/MasterRowFixture.h"

namespace {

using Tarka::Setting::Datatable;

// The tag gives rows with equal id and priority different contents; the tests tell such rows apart
// by pointer.
std::shared_ptr<const SpotMaster> Spot(int32_t id, int32_t priority, int32_t tag = 0) {
    return std::make_shared<const SpotMaster>(id, 0, 0, priority, 0, 0, tag, 0, 0);
}
// Used for the window cases, since the dates are constructor arguments here and a spot row has no
// window.
std::shared_ptr<const ShopMaster> Shop(int32_t id, int32_t openDate, int32_t closeDate) {
    return std::make_shared<const ShopMaster>(id, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, std::nullopt, 0, openDate,
                                              closeDate);
}

// Keeps order and duplicates, and works for a row type with a public id field; a null row would be
// dereferenced.
template <class T>
std::vector<int32_t> Ids(const std::vector<std::shared_ptr<const T>>& rows) {
    std::vector<int32_t> ids;
    for (const auto& row : rows) ids.push_back(row->id);
    return ids;
}

TEST(DatatableTest, IndexKeepsTheLaterOfTwoRowsWithOneIdAndTheListKeepsBoth) {
    const auto a = Spot(5, 0, 1), b = Spot(5, 0, 2);
    const Datatable<SpotMaster> table({a, Spot(6, 0), b});
    EXPECT_EQ(table.Count(), 3);
    EXPECT_EQ(table.Array()[0], a);
    EXPECT_EQ(table.Array()[2], b);
    // Comparing shared pointers checks identity: insert_or_assign replaced a with b under id 5,
    // while the list still holds both.
    EXPECT_EQ(table.ByID(5), b);
    EXPECT_TRUE(table.Exist(6));
    EXPECT_FALSE(table.Exist(7));
    EXPECT_EQ(table.ByID(7), nullptr);
    EXPECT_EQ(table.First(), a);
    EXPECT_EQ(table.Last(), b);
}

TEST(DatatableTest, EmptyTableHasNoRowsAndPositionsAreOutOfRange) {
    const Datatable<SpotMaster> empty;
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_TRUE(empty.Array().empty());
    EXPECT_TRUE(empty.ArrayOrder().empty());
    EXPECT_TRUE(empty.GetOpen(100).empty());
    EXPECT_THROW(empty.First(), std::out_of_range);
    // On an empty table Last asks for position 0 - 1 = -1, which the lower bound check turns into
    // out_of_range.
    EXPECT_THROW(empty.Last(), std::out_of_range);
    const Datatable<SpotMaster> one({Spot(1, 0)});
    // With one row only position 0 is valid, so 1 and -1 probe both sides of the range.
    EXPECT_THROW(one.ByIndex(1), std::out_of_range);
    EXPECT_THROW(one[-1], std::out_of_range);
}

TEST(DatatableTest, NullEntriesAreDropped) {
    const Datatable<SpotMaster> table({nullptr, Spot(1, 0), nullptr});
    // The constructor removes nulls before indexing, so position 0 is the real row. The sort in
    // ArrayOrder relies on this, as it dereferences each entry.
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(table.First()->id, 1);
    EXPECT_EQ(Ids(table.ArrayOrder()), (std::vector<int32_t>{1}));
}

TEST(DatatableTest, ArrayOrderIsPriorityDescendingThenIdAscendingAndStable) {
    const Datatable<SpotMaster> table({Spot(9, 5), Spot(2, 5), Spot(4, 7)});
    // Priority 7 puts id 4 first; ids 2 and 9 tie at priority 5, so the lower id goes ahead.
    EXPECT_EQ(Ids(table.ArrayOrder()), (std::vector<int32_t>{4, 2, 9}));
    EXPECT_EQ(Ids(table.Array()), (std::vector<int32_t>{9, 2, 4}));  // the table itself is not reordered

    // These two tie in both priority and id, so only the stability of the sort keeps first before
    // second; id 8 with priority 0 ends up last.
    const auto first = Spot(3, 1, 1), second = Spot(3, 1, 2);
    const auto ordered = Datatable<SpotMaster>({Spot(8, 0), first, second}).ArrayOrder();
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered[0], first);
    EXPECT_EQ(ordered[1], second);

    // Where the row has no priority column, its id is the priority: highest id first.
    const Datatable<ItemMaster> items({std::make_shared<const ItemMaster>(1, 0, 0),
                                       std::make_shared<const ItemMaster>(3, 0, 0),
                                       std::make_shared<const ItemMaster>(2, 0, 0)});
    EXPECT_EQ(Ids(items.ArrayOrder()), (std::vector<int32_t>{3, 2, 1}));
}

TEST(DatatableTest, OpenWindowBoundsAreInclusive) {
    struct Case {
        int32_t open, close, now;
        bool isOpen;
    };
    // Covers no bounds, both bounds, one bound and a reversed window, with times just outside and
    // exactly on the limits. For 1000 to 2000, times 1000 and 2000 are open, 999 and 2001 are not.
    // The reversed window 2000 to 1000 is closed at 1500 because the opening time is not yet
    // reached.
    const Case cases[] = {
        {0, 0, -5, true},
        {0, 0, 0, true},
        {1000, 2000, 999, false},
        {1000, 2000, 1000, true},
        {1000, 2000, 1500, true},
        {1000, 2000, 2000, true},
        {1000, 2000, 2001, false},
        {0, 2000, 0, true},
        {0, 2000, 2000, true},
        {0, 2000, 2001, false},
        {1000, 0, 999, false},
        {1000, 0, 1000, true},
        {1000, 0, 2147483647, true},
        {2000, 1000, 1500, false},
    };
    // A table of one row makes the size of GetOpen a yes or no answer, and the trace names the
    // case that failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.open << ".." << c.close << " at " << c.now);
        const Datatable<ShopMaster> table({Shop(1, c.open, c.close)});
        EXPECT_EQ(table.GetOpen(c.now).size(), c.isOpen ? 1u : 0u);
    }
}

TEST(DatatableTest, GetOpenKeepsPriorityOrder) {
    // Spots have no window: every row is open, in ArrayOrder.
    const Datatable<SpotMaster> table({Spot(9, 5), Spot(2, 5), Spot(4, 7)});
    // Removing closed rows does not reorder the rest, so the sort done beforehand still holds.
    EXPECT_EQ(Ids(table.GetOpen(123)), (std::vector<int32_t>{4, 2, 9}));
}

class DatatableJsonTest : public masterdata::testing::MasterRowFixture {};

TEST_F(DatatableJsonTest, BannerEndColumnKeepsItsSpellingAndNeverCloses) {
    const auto table = Datatable<BannerMaster>::FromJson(
        R"([{"id":1,"open_date":1000,"cloce_date":2000},{"id":2,"open_date":1000,"close_date":2000}])");
    ASSERT_EQ(table->Count(), 2);
    // The key spelled as the field fills it in row 1; the other spelling in row 2 is ignored,
    // leaving the default 0.
    EXPECT_EQ(table->ByID(1)->cloce_date, 2000);
    EXPECT_EQ(table->ByID(2)->cloce_date, 0);  // "close_date" names no banner column
    // CloseDate gives 0 although the column holds 2000, so IsOpen applies no upper bound and both
    // rows are still open at 2001.
    EXPECT_EQ(table->ByID(1)->CloseDate(), 0);
    EXPECT_TRUE(table->GetOpen(999).empty());
    EXPECT_EQ(Ids(table->GetOpen(1000)), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Ids(table->GetOpen(2001)), (std::vector<int32_t>{1, 2}));
}

TEST_F(DatatableJsonTest, NullEntryInTheDownloadedListIsSkipped) {
    const auto table = Datatable<SpotMaster>::FromJson(R"([{"id":1}, null, {"id":3}])");
    EXPECT_EQ(table->Count(), 2);
    EXPECT_EQ(Ids(table->Array()), (std::vector<int32_t>{1, 3}));
    // An empty list is a valid table, unlike the text "null".
    EXPECT_EQ(Datatable<SpotMaster>::FromJson("[]")->Count(), 0);
}

// The texts are, in order: empty, an unclosed list, a bare object, a row given as an array, a
// string in an integer column, null without and with whitespace, and a bare number.
TEST_F(DatatableJsonTest, TextThatIsNotAListOfRowsIsAnError) {
    // A nil in place of the list is no empty table either.
    for (const char* json :
         {"", "[{\"id\":1}", "{\"id\":1}", "[[1,2]]", "[{\"id\":\"x\"}]", "null", " null\n", "7"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(Datatable<SpotMaster>::FromJson(json), engine::codec::DecodeError);
    }
}

// A download's long table (read a window of rows at a time) keeps every row in order, drops its nulls,
// and a fault in its last row is the error that reading the text whole names.
TEST_F(DatatableJsonTest, ALongTableKeepsEveryRowAndAFaultInItsLastRowIsTheSameError) {
    // Builds 9000 rows with ids from 1 and a null after every thousandth, nine in all, then
    // appends the given last element.
    const auto text = [](const std::string& last) {
        std::string json = "[";
        for (int i = 1; i <= 9000; ++i)
            json += R"({"id":)" + std::to_string(i) + R"(,"location_id":7,"priority":)" +
                    std::to_string(i % 9) + (i % 1000 == 0 ? "},null," : "},");
        return json + last + "]";
    };
    // Guards the test itself: a text shorter than this might not be split into windows at all.
    ASSERT_GT(text("{}").size(), 2 * engine::codec::JsonWindowBytes);  // read in windows
    const auto table = Datatable<SpotMaster>::FromJson(text(R"({"id":9001})"));
    // 9000 generated rows plus the last one; the nine nulls are gone.
    ASSERT_EQ(table->Count(), 9001);
    std::vector<int32_t> expected(9001);
    for (int32_t i = 0; i < 9001; ++i) expected[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(Ids(table->Array()), expected);
    // A row from the middle shows that the other columns survive too; 4321 % 9 is 1.
    EXPECT_EQ(table->ByID(4321)->priority, 4321 % 9);
    EXPECT_EQ(table->ByID(4321)->location_id, 7);

    using RowList = Datatable<SpotMaster>::RowList;
    // The first fault is a wrong value type, the second broken syntax; both come after thousands
    // of good rows.
    for (const std::string& last : {std::string(R"({"id":"x"})"), std::string(R"({"id":1,})")}) {
        SCOPED_TRACE(last);
        std::string whole;
        try {
            // The reference error comes from decoding the whole text at once, with the same list
            // type that FromJson falls back to.
            engine::codec::Serializer::FromJson<std::optional<RowList>>(text(last));
        } catch (const engine::codec::DecodeError& e) {
            whole = e.what();
        }
        // Without this, a reference decode that did not throw would leave an empty message to
        // compare with.
        ASSERT_FALSE(whole.empty());
        try {
            Datatable<SpotMaster>::FromJson(text(last));
            // Reached only if FromJson returned; it records a failure without throwing, so the
            // catch below does not hide it.
            ADD_FAILURE() << "a faulty table was read";
        } catch (const engine::codec::DecodeError& e) {
            EXPECT_EQ(std::string(e.what()), whole);
        }
    }
}

}  // namespace
