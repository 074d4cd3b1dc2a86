/*
 * Exercises the item store without a network: replies are built from JSON text and passed straight
 * to UpdateFromResponse, and uploads are read from ToDefinitionItem. The tests follow a count
 * through its life, from local change and upload body to the reply that keeps or drops the change
 * by its stamp. They also pin down the heart transfer with its save, the state left behind by a
 * reply that fails halfway, and the saved form. Most expectations rest on the fixture's user,
 * whose heart record starts full at 5, and on its fixed clock.
 */
#include "playerdata/ManagedItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/codec/JsonConverter.h"
#include "engine/codec/Serializer.h"
#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"
#include "engine/testing/ByteLiterals.h"
#include "net/messages/MessageCodec.h"
#include "playerdata/testing/PlayerDataFixture.h"
#include "store/ItemType.h"

namespace {

using engine::codec::Serializer;
using engine::testing::Hex;
using Tarka::Network::MessageCodec;

constexpr auto kRuby = static_cast<std::int32_t>(ItemType::Ruby);
constexpr auto kHeart = static_cast<std::int32_t>(ItemType::Heart);
constexpr auto kTicket = static_cast<std::int32_t>(ItemType::Ticket);
constexpr auto kBooster = static_cast<std::int32_t>(ItemType::Booster);
constexpr auto kMaterial = static_cast<std::int32_t>(ItemType::Material);
constexpr auto kIcon = static_cast<std::int32_t>(ItemType::Icon);
constexpr auto kDeco = static_cast<std::int32_t>(ItemType::Deco);
// Presents are an item kind without a place in the store: they count as 0, and a reply that names
// them is refused.
constexpr auto kPresent = static_cast<std::int32_t>(ItemType::Present);
constexpr auto kSkin = static_cast<std::int32_t>(ItemType::LocationSkin);
constexpr auto kProduction = static_cast<std::int32_t>(ItemType::DecoProduction);

class ManagedItemTest : public playerdata_testing::PlayerDataFixture {
protected:
    ManagedItem& Store() { return *User().ManagedItem; }

    // An item set as the server sends it.
    static std::shared_ptr<Tarka::Definition::Item> Reply(std::string_view contents, std::int32_t stamp) {
        // The contents are pasted in as raw JSON, so the order written in a test is the order in
        // which the entries are applied. A stamp of 0 is not newer than a fresh store's UpdatedAt
        // of 0 and therefore keeps the differences.
        return MessageCodec::FromJson<std::shared_ptr<Tarka::Definition::Item>>(
            R"({"contents":)" + std::string(contents) + R"(,"client_updated_at":)" + std::to_string(stamp) +
            R"(,"server_updated_at":0})");
    }

    // Wraps the item set as UploadSync does. Comparing the text and not a parsed object also
    // checks the order of the kinds.
    static std::string UploadJson(const ManagedItem& store) {
        Tarka::Request::ItemUpdate body{store.ToDefinitionItem()};
        return MessageCodec::ToJson(body);
    }
};

TEST_F(ManagedItemTest, AnAddedBoosterIsCountedMarkedAndUploaded) {
    Store().Add(kBooster, 1, 2);
    EXPECT_EQ(Store().GetCount(kBooster, 1), 2);
    EXPECT_TRUE(Store().Modified);
    // The upload is keyed by strings: kind "4" is boosters, and the total is base 0 plus
    // difference 2.
    EXPECT_EQ(Store().ToDefinitionItem()->contents->at("4").at("1"), 2);
}

TEST_F(ManagedItemTest, TheUploadBodyListsEveryKindInItsFixedOrderWithTotals) {
    User().Ruby.SetRuby(120);
    // Kinds without items are sent as empty maps, while hearts and rubies have their "0" entry
    // even in an untouched store.
    EXPECT_EQ(UploadJson(Store()),
              R"({"item":{"contents":{"4":{},"3":{},"5":{},"2":{"0":0},"6":{},"1":{"0":120},"7":{},"9":{},)"
              R"("10":{}},"client_updated_at":1704067200,"server_updated_at":0}})");

    // The kinds come in a different order from the upload's, which shows that the body's order
    // does not depend on the reply.
    Store().UpdateFromResponse(Reply(R"({"7":{"31":2},"4":{"1":3,"2":1},"9":{"4":1},"10":{"6":2},)"
                                     R"("6":{"1":1},"3":{"9":1}})",
                                     0));
    Store().Add(kBooster, 2, -1);  // a change to 0 is still sent
    Store().Add(kBooster, 3, 4);
    // The only ticket 9 is used up, and the upload says so with 1 - 1 = 0 instead of leaving the
    // id out.
    Store().Consume(kTicket, 9, 1);
    Store().Add(kMaterial, 12, 5);
    // No hearts are held, so the total goes out as -2: neither the store nor the upload body
    // clamps it.
    Store().Consume(kHeart, 0, 2);
    Store().Add(kIcon, 7, 1);
    // Ids from the base come first and those known only to the difference follow: boosters 1 and
    // 2, then 3. The ruby total is still 120 because the reply named no rubies.
    EXPECT_EQ(UploadJson(Store()),
              R"({"item":{"contents":{"4":{"1":3,"2":0,"3":4},"3":{"9":0},"5":{"12":5},"2":{"0":-2},)"
              R"("6":{"1":1,"7":1},"1":{"0":120},"7":{"31":2},"9":{"4":1},"10":{"6":2}},)"
              R"("client_updated_at":1704067200,"server_updated_at":0}})");
}

TEST_F(ManagedItemTest, CountsAndChangesFollowTheKind) {
    User().Ruby.SetRuby(40);
    // Gives each kind with ids a base count of 1. Rubies are left out, so the total of 40 set
    // above stays.
    Store().UpdateFromResponse(Reply(R"({"2":{"0":0},"3":{"1":1},"4":{"1":1},"5":{"1":1},"6":{"1":1},)"
                                     R"("7":{"1":1},"9":{"1":1},"10":{"1":1}})",
                                     0));
    const struct {
        std::int32_t kind;
        std::int32_t afterAdd;      // Add(kind, 1, 2) from a count of 1 (0 for hearts)
        std::int32_t afterConsume;  // then Consume(kind, 1, 3)
        // Whether Add or Consume sets Modified; one of the two is enough.
        bool marks;
    } cases[] = {
        {kTicket, 3, 0, true},   {kBooster, 3, 0, true}, {kMaterial, 3, 0, true}, {kIcon, 3, 3, true},
        {kHeart, 0, -3, true},   {kDeco, 1, 1, false},   {kSkin, 1, 1, false},    {kProduction, 1, 1, false},
        {kPresent, 0, 0, false}, {kRuby, 40, 40, false}, {11, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ManagedItem& store = Store();
        // The rows share one store, so a flag left by the row before would hide a kind that fails
        // to set it.
        store.Modified = false;
        // For tickets this gives 1 + 2 = 3 and the Consume below 3 - 3 = 0. Icons stay at 3
        // because Consume passes them over, and hearts go from 0 to -3 because Add does.
        store.Add(c.kind, 1, 2);
        EXPECT_EQ(store.GetCount(c.kind, 1), c.afterAdd);
        store.Consume(c.kind, 1, 3);
        EXPECT_EQ(store.GetCount(c.kind, 1), c.afterConsume);
        EXPECT_EQ(store.Modified, c.marks);
    }
    // Icons are only ever granted and hearts only taken: those halves change nothing.
    ManagedItem fresh;
    fresh.Consume(kIcon, 1, 1);
    fresh.Add(kHeart, 0, 1);
    EXPECT_FALSE(fresh.Modified);
    // The comparison covers the difference maps as well, so an entry made by mistake would show
    // even with Modified unset.
    EXPECT_EQ(fresh, ManagedItem{});
}

TEST_F(ManagedItemTest, InventoryListsMergeBaseAndChanges) {
    // The ids are deliberately unsorted: the lists must follow the reply's order and not the
    // numeric one.
    Store().UpdateFromResponse(Reply(R"({"4":{"3":1,"1":2,"2":1},"5":{"8":1,"4":2}})", 0));
    // Booster 1 falls to 2 - 2 = 0 and drops out of the list; booster 5 exists only as a
    // difference and comes last.
    Store().Consume(kBooster, 1, 2);
    Store().Add(kBooster, 5, 1);
    // Material 8 ends at 1 - 2 = -1 and is still listed, whereas material 4 at exactly 0 is not.
    Store().Consume(kMaterial, 8, 2);
    Store().Consume(kMaterial, 4, 2);
    Store().Add(kMaterial, 6, 3);
    EXPECT_EQ(Store().GetBoosters(),
              (std::vector<ItemData>{
                  {ItemType::Booster, 3, 1}, {ItemType::Booster, 2, 1}, {ItemType::Booster, 5, 1}}));
    EXPECT_EQ(Store().GetMaterials(),
              (std::vector<ItemData>{{ItemType::Material, 8, -1}, {ItemType::Material, 6, 3}}));
}

TEST_F(ManagedItemTest, AReplyOfTheSameUploadKeepsTheChangesAndANewerOneDropsThemAll) {
    Store().UpdatedAt = 1000;
    // Touches all five differences, so that one forgotten by ResetDiff would be noticed.
    auto change = [this] {
        Store().Add(kBooster, 1, 2);
        Store().Add(kMaterial, 2, 1);
        Store().Add(kTicket, 3, 1);
        Store().Consume(kHeart, 0, 1);
        Store().Add(kIcon, 4, 1);
    };
    change();
    const ManagedItem before = Store();

    // An equal stamp and an older one both mean that the changes made since have not been
    // acknowledged.
    for (std::int32_t stamp : {1000, 999}) {
        SCOPED_TRACE(stamp);
        Store().UpdateFromResponse(Reply(R"({"6":{"4":1}})", stamp));
        EXPECT_TRUE(Store().Modified);
        EXPECT_EQ(Store().UpdatedAt, 1000);
        EXPECT_EQ(Store().BoosterDiff, before.BoosterDiff);
        EXPECT_EQ(Store().HeartDiff, -1);
        EXPECT_EQ(Store().PlayerIconDiff, before.PlayerIconDiff);
        // Base 1 plus the kept difference of 1. The second round gives 2 again and not 3, because
        // the base is emptied before it is refilled.
        EXPECT_EQ(Store().GetCount(kIcon, 4), 2);
    }

    // One second newer than 1000 is enough to count as an acknowledgement.
    Store().UpdateFromResponse(Reply(R"({"4":{"1":2},"6":{"4":1}})", 1001));
    EXPECT_FALSE(Store().Modified);
    EXPECT_EQ(Store().UpdatedAt, 1001);
    EXPECT_EQ(Store().BoosterDiff, ItemCount{});
    EXPECT_EQ(Store().MaterialDiff, ItemCount{});
    EXPECT_EQ(Store().TicketDiff, ItemCount{});
    EXPECT_EQ(Store().HeartDiff, 0);
    // The upload sent the icon as a total; the reply's count of 1 is the whole of it.
    EXPECT_EQ(Store().PlayerIconDiff, ItemCount{});
    EXPECT_EQ(Store().GetCount(kIcon, 4), 1);
    // The 2 now comes from the base alone, since the local 2 was dropped with the other
    // differences.
    EXPECT_EQ(Store().GetCount(kBooster, 1), 2);
}

TEST_F(ManagedItemTest, AReplyReplacesTheBaseCountsAndTheRubyTotal) {
    User().Ruby.SetRuby(5);
    Store().Heart = 0;
    Store().UpdateFromResponse(Reply(R"({"1":{"0":300},"4":{"1":1},"9":{"12":1},"10":{"3":2}})", 0));
    EXPECT_EQ(User().Ruby.GetTotal(), 300);
    EXPECT_EQ(Store().GetCount(kSkin, 12), 1);
    EXPECT_EQ(Store().ToDefinitionItem()->contents->at("9").at("12"), 1);

    // What the next set leaves out is gone, except the ruby total and the heart items.
    Store().Heart = -2;
    // With Heart at -2 there is nothing to move, so no transfer interferes and the value can be
    // seen to survive the reply.
    Store().UpdateFromResponse(Reply(R"({"4":{"2":1}})", 0));
    EXPECT_EQ(User().Ruby.GetTotal(), 300);
    EXPECT_EQ(Store().Heart, -2);
    EXPECT_EQ(Store().GetCount(kBooster, 1), 0);
    EXPECT_EQ(Store().GetCount(kSkin, 12), 0);
    EXPECT_EQ(Store().GetCount(kProduction, 3), 0);
    EXPECT_EQ(Store().GetCount(kBooster, 2), 1);

    // Empty contents are a valid set, unlike missing ones: the base is emptied and nothing is
    // thrown.
    Store().UpdateFromResponse(Reply("{}", 0));
    EXPECT_EQ(Store().GetCount(kBooster, 2), 0);
}

TEST_F(ManagedItemTest, HeartsThatArriveMoveIntoTheHeartRecordBeyondItsMaximum) {
    // The record has to be full at the start, or the transfer would not prove that it may exceed
    // the maximum.
    ASSERT_TRUE(User().Heart->IsHeartMax());
    Store().UpdateFromResponse(Reply(R"({"2":{"0":5}})", 0));
    EXPECT_EQ(User().Heart->CalcCurrentStamina(), 10);
    // Heart still shows what the server holds. The transfer is booked in the difference, which
    // makes the total 5 - 5 = 0.
    EXPECT_EQ(Store().Heart, 5);
    EXPECT_EQ(Store().HeartDiff, -5);
    EXPECT_EQ(Store().GetCount(kHeart, 0), 0);
    EXPECT_TRUE(Store().Modified);
    ASSERT_TRUE(SavedHeart());
    EXPECT_EQ(SavedHeart()->BaseStamina, 10);
    // Kept to show that the replies below write nothing.
    const auto saved = SavedBytes();
    EXPECT_EQ(Store().ToDefinitionItem()->contents->at("2").at("0"), 0);

    // The server still says 5 until it has taken the upload over: nothing moves twice.
    Store().UpdateFromResponse(Reply(R"({"2":{"0":5}})", 0));
    // The server's 5 and the difference of -5 cancel out, so the update returns before it reaches
    // the record or the save.
    EXPECT_EQ(User().Heart->CalcCurrentStamina(), 10);
    EXPECT_EQ(SavedBytes(), saved) << "saved again";

    // Before the user save is complete there is no heart record: the hearts wait for the next set.
    User().Heart.reset();
    Store().UpdateFromResponse(Reply(R"({"2":{"0":8}})", 0));
    // 8 from the server less the 5 already moved leaves 3, which stay in the store because there
    // is no record to take them.
    EXPECT_EQ(Store().GetCount(kHeart, 0), 3);
    EXPECT_EQ(SavedBytes(), saved) << "saved again";
}

TEST_F(ManagedItemTest, AHeartTransferWhoseSaveFailsIsReportedAndTheOldSaveStays) {
    // Puts a good save with 5 hearts in place. It must come before the failure is armed, or this
    // save would use it up.
    ASSERT_TRUE(User().Save());
    engine::LogCapture log;
    engine::PersistentData::FailNext(engine::FileOperation::Replace);
    Store().UpdateFromResponse(Reply(R"({"2":{"0":2}})", 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "user save could not be written"));
    EXPECT_EQ(SavedHeart()->BaseStamina, 5);
    // The record in memory keeps the 5 + 2 = 7 hearts although the file still says 5: the failed
    // write is logged and not undone.
    EXPECT_EQ(User().Heart->CalcCurrentStamina(), 7);
}

TEST_F(ManagedItemTest, AnItemSetTheStoreHasNoPlaceForFailsAfterWhatCameBefore) {
    // Each set has a good booster entry, then a bad one, then hearts, so the checks can tell what
    // was applied before the error from what was not. The "zero" row shows that a ruby entry needs
    // a numeric id although the id is not used, and the last row has an id too large for 32 bits.
    const struct {
        const char* contents;
        bool outOfRange;  // else a format error
    } cases[] = {
        {R"({"4":{"1":3},"8":{"1":1},"2":{"0":5}})", true},
        {R"({"4":{"1":3},"11":{"1":1},"2":{"0":5}})", true},
        {R"({"4":{"1":3},"0":{"1":1},"2":{"0":5}})", true},
        {R"({"4":{"1":3},"x":{"1":1},"2":{"0":5}})", false},
        {R"({"4":{"1":3},"1":{"zero":7},"2":{"0":5}})", false},
        {R"({"4":{"1":3},"5":{"99999999999":1},"2":{"0":5}})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contents);
        // Rows share the store, and the row before left the stamp at 50; without this the reply
        // would no longer be newer and the difference would stay.
        Store().UpdatedAt = 0;
        // Booster 9 is a difference that the newer stamp must drop, and booster 7 a base count
        // that the reset must clear.
        Store().Add(kBooster, 9, 1);
        Store().Booster.AddCount(7, 1);
        const auto reply = Reply(c.contents, 50);
        if (c.outOfRange)
            EXPECT_THROW(Store().UpdateFromResponse(reply), std::out_of_range);
        else
            EXPECT_THROW(Store().UpdateFromResponse(reply), std::invalid_argument);
        // Cleared, stamped and filled up to the bad entry; hearts after it never arrive, nothing is saved.
        EXPECT_EQ(Store().GetCount(kBooster, 7), 0);
        EXPECT_EQ(Store().GetCount(kBooster, 1), 3);
        EXPECT_EQ(Store().BoosterDiff, ItemCount{});
        EXPECT_EQ(Store().UpdatedAt, 50);
        EXPECT_EQ(Store().Heart, 0);
        EXPECT_FALSE(UserSave::Exist());
    }
}

TEST_F(ManagedItemTest, AReplyWithoutAnItemSetChangesNothing) {
    Store().Booster.AddCount(1, 4);
    EXPECT_THROW(Store().UpdateFromResponse(nullptr), std::invalid_argument);
    auto empty = std::make_shared<Tarka::Definition::Item>();
    // A stamp that would count as newer: if it were read before the contents are checked,
    // UpdatedAt would end at 99.
    empty->client_updated_at = 99;
    EXPECT_THROW(Store().UpdateFromResponse(empty), std::invalid_argument);
    EXPECT_EQ(Store().GetCount(kBooster, 1), 4);
    EXPECT_EQ(Store().UpdatedAt, 0);
}

TEST_F(ManagedItemTest, SavedFormHoldsTheChangesOnly) {
    ManagedItem store;
    store.Modified = true;
    store.UpdatedAt = 300;
    store.BoosterDiff.AddCount(1, 2);
    store.HeartDiff = -1;
    store.PlayerIconDiff.AddCount(4, 1);
    // Base counts are filled in as well, so that the bytes and the record read back can show they
    // were left out.
    store.Booster.AddCount(1, 9);
    store.Deco.AddCount(5, 1);
    EXPECT_EQ(Serializer::Serialize(store), Hex({0x97, 0xc3, 0xcd, 0x01, 0x2c, 0x91, 0x81, 0x01, 0x02, 0x91,
                                                 0x80, 0x91, 0x80, 0xff, 0x91, 0x81, 0x04, 0x01}));
    // A record read back starts with empty base counts, so its totals are incomplete until the
    // next item set arrives.
    const ManagedItem read = Serializer::Deserialize<ManagedItem>(Serializer::Serialize(store));
    EXPECT_TRUE(read.Modified);
    EXPECT_EQ(read.UpdatedAt, 300);
    EXPECT_EQ(read.BoosterDiff, store.BoosterDiff);
    EXPECT_EQ(read.HeartDiff, -1);
    EXPECT_EQ(read.PlayerIconDiff, store.PlayerIconDiff);
    EXPECT_EQ(read.Booster, ItemCount{});
    EXPECT_EQ(read.Deco, ItemCount{});

    // An older six-element form has no icon changes; a nil change reads as none.
    const ManagedItem six = Serializer::Deserialize<ManagedItem>(
        Hex({0x96, 0xc2, 0x00, 0x91, 0x81, 0x01, 0x02, 0xc0, 0x91, 0x80, 0x03}));
    EXPECT_EQ(six.BoosterDiff.GetCount(1), 2);
    EXPECT_EQ(six.MaterialDiff, ItemCount{});
    EXPECT_EQ(six.HeartDiff, 3);
    EXPECT_EQ(six.PlayerIconDiff, ItemCount{});
    EXPECT_EQ(Serializer::Deserialize<std::shared_ptr<ManagedItem>>(Hex({0xc0})), nullptr);
}

}  // namespace
