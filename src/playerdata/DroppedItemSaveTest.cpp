/*
 * Tests the dropped-item queue: how entries merge, how they move to the set-aside list and back,
 * and how both lists are saved and read. Expected queues are compared whole, so the order of
 * entries is checked along with their contents. The last test covers the separate ItemSave record.
 */
#include "playerdata/DroppedItemSave.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/codec/Serializer.h"
#include "engine/testing/ByteLiterals.h"
#include "playerdata/ItemSave.h"
#include "playerdata/testing/PlayerDataFixture.h"

namespace {

using engine::codec::Serializer;
using engine::testing::Hex;

constexpr auto kRuby = static_cast<std::int32_t>(ItemType::Ruby);
constexpr auto kHeart = static_cast<std::int32_t>(ItemType::Heart);
constexpr auto kBooster = static_cast<std::int32_t>(ItemType::Booster);
constexpr auto kMaterial = static_cast<std::int32_t>(ItemType::Material);

class DroppedItemSaveTest : public playerdata_testing::PlayerDataFixture {};

TEST_F(DroppedItemSaveTest, HeartsMergeIntoTheFirstHeartEntryAndEverythingElseQueuesAlone) {
    DroppedItemSave queue;
    EXPECT_FALSE(queue.Any());
    queue.AddItem({ItemType::Booster, 2, 1});
    queue.AddItem({ItemType::Heart, 4, 1});
    queue.AddItem({ItemType::Booster, 2, 1});
    // This heart has id 9, yet it joins the entry with id 4: the count becomes 1 + 2 = 3, and the
    // entry keeps its id and its place. The two equal boosters stay separate.
    queue.AddItem({ItemType::Heart, 9, 2});
    // A count of 0 is queued like any other; AddItem does not filter it out.
    queue.AddItem({ItemType::Material, 3, 0});
    EXPECT_TRUE(queue.Any());
    EXPECT_EQ(queue.Item(), (std::vector<DroppedItem>{
                                {kBooster, 2, 1}, {kHeart, 4, 3}, {kBooster, 2, 1}, {kMaterial, 3, 0}}));
}

TEST_F(DroppedItemSaveTest, AHeartJoiningAnEntryAtEitherEndOfItsCountStaysThere) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // The first three cases would leave the 32-bit range and stop at its edge. The last one does
    // not: -2147483648 + 2147483647 is exactly -1, so the sum must come out unclamped.
    const struct {
        int32_t queued, added, merged;
    } cases[] = {{kMax, 1, kMax}, {kMax - 2, kMax, kMax}, {kMin, -1, kMin}, {kMin, kMax, -1}};
    for (const auto& c : cases) {
        DroppedItemSave queue;
        // Written straight into the list so that the starting count is set without going through
        // AddItem.
        queue.ItemList.emplace_back(kHeart, 0, c.queued);
        queue.AddItem({ItemType::Heart, 0, c.added});
        EXPECT_EQ(queue.Item(), (std::vector<DroppedItem>{{kHeart, 0, c.merged}})) << c.queued;
    }
}

TEST_F(DroppedItemSaveTest, SetAsideEntriesComeBackInOrderThroughTheQueuesRules) {
    DroppedItemSave queue;
    queue.AddItem({ItemType::Heart, 1, 2});
    queue.AddItem({ItemType::Ruby, 0, 30});
    queue.AddItem({ItemType::Booster, 1, 1});
    queue.MoveItemToTemporal();
    EXPECT_FALSE(queue.Any());
    EXPECT_EQ(queue.TemporalItemList,
              (std::vector<DroppedItem>{{kHeart, 1, 2}, {kRuby, 0, 30}, {kBooster, 1, 1}}));

    // Clear leaves the set-aside entries alone.
    queue.AddItem({ItemType::Material, 5, 1});
    queue.Clear();
    EXPECT_EQ(queue.TemporalItemList.size(), 3u);

    // A heart queued before the restore makes the set-aside heart merge: 1 + 2 = 3 under id 7, the
    // id of the live entry. The ruby and the booster follow in their old order, and the material
    // is gone since Clear.
    queue.AddItem({ItemType::Heart, 7, 1});
    queue.RestoreTemporalItem();
    EXPECT_TRUE(queue.TemporalItemList.empty());
    EXPECT_EQ(queue.Item(), (std::vector<DroppedItem>{{kHeart, 7, 3}, {kRuby, 0, 30}, {kBooster, 1, 1}}));

    queue.RemoveGem();
    EXPECT_EQ(queue.Item(), (std::vector<DroppedItem>{{kHeart, 7, 3}, {kBooster, 1, 1}}));
    // With no ruby left and nothing set aside, both calls must change nothing; comparing whole
    // objects covers both lists.
    const DroppedItemSave before = queue;
    queue.RemoveGem();
    queue.RestoreTemporalItem();
    EXPECT_EQ(queue, before);
}

TEST_F(DroppedItemSaveTest, SavedFormKeepsBothListsInOrder) {
    DroppedItemSave queue;
    queue.AddItem({ItemType::Booster, 2, 1});
    // The id 300 does not fit in one byte, so the expected form includes a wider integer beside
    // the small ones.
    queue.AddItem({ItemType::Material, 300, 4});
    // Filled directly, so that the two lists differ and a swap between them would show in the
    // bytes.
    queue.TemporalItemList.emplace_back(kHeart, 0, 2);
    const auto bytes = Serializer::Serialize(queue);
    EXPECT_EQ(bytes, Hex({0x92, 0x92, 0x93, 0x04, 0x02, 0x01, 0x93, 0x05, 0xcd, 0x01, 0x2c, 0x04, 0x91, 0x93,
                          0x02, 0x00, 0x02}));
    EXPECT_EQ(Serializer::Deserialize<DroppedItemSave>(bytes), queue);

    // Missing or nil lists read as empty; further elements of an entry are skipped, missing ones are 0.
    const auto read =
        Serializer::Deserialize<DroppedItemSave>(Hex({0x91, 0x92, 0x94, 0x04, 0x02, 0x01, 0x09, 0x91, 0x06}));
    // The first entry loses its surplus element; the second has only its kind, 6, so id and count
    // read as 0.
    EXPECT_EQ(read.ItemList, (std::vector<DroppedItem>{{kBooster, 2, 1}, {6, 0, 0}}));
    EXPECT_TRUE(read.TemporalItemList.empty());
    EXPECT_EQ(Serializer::Deserialize<DroppedItemSave>(Hex({0x92, 0xc0, 0xc0})), DroppedItemSave{});
}

TEST_F(DroppedItemSaveTest, TheOlderItemRecordStaysReadable) {
    ItemSave legacy;
    legacy.Material.AddCount(3, 2);
    // Only Material is filled, with count 2 under id 3, so the bytes show that it stands second,
    // between two empty parts.
    EXPECT_EQ(Serializer::Serialize(legacy), Hex({0x93, 0x91, 0x80, 0x91, 0x81, 0x03, 0x02, 0x91, 0x80}));
    EXPECT_EQ(Serializer::Deserialize<ItemSave>(Serializer::Serialize(legacy)), legacy);
}

}  // namespace
