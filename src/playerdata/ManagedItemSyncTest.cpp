/*
 * Runs Sync and UploadSync through real requests to a scripted local server and checks both ends:
 * the store's counts, differences and stamp, and the item set the server then holds. A test grants
 * items in the server's ledger or scripts a reply, changes the store, awaits the task and
 * compares. The clock is moved by hand, which makes upload stamps exact. Failed, unusable and
 * cancelled requests are covered too, along with the connecting scope, which must be released in
 * each case.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "playerdata/ManagedItem.h"
#include "playerdata/testing/PlayerDataFixture.h"
#include "store/ItemType.h"

namespace {

using devserver::ScriptedReply;
using Json = nlohmann::ordered_json;

constexpr auto kHeart = static_cast<std::int32_t>(ItemType::Heart);
constexpr auto kBooster = static_cast<std::int32_t>(ItemType::Booster);
constexpr auto kMaterial = static_cast<std::int32_t>(ItemType::Material);
constexpr auto kDeco = static_cast<std::int32_t>(ItemType::Deco);
constexpr auto kIcon = static_cast<std::int32_t>(ItemType::Icon);

// The item sync over loopback against the stand-in server's item sets.
class ManagedItemSyncTest : public playerdata_testing::ItemSyncFixture {
protected:
    ManagedItem& Store() { return *User().ManagedItem; }
    // What the server holds now, keyed by kind and id as strings, so a test can see whether an
    // upload was taken over.
    Json ServerContents() { return Ledger().ItemSet(userId)["contents"]; }
};

TEST_F(ManagedItemSyncTest, SyncTakesTheServersItemSetInsideAConnectingScope) {
    Ledger().Grant(userId, kBooster, 1, 3);
    Ledger().Grant(userId, kDeco, 31, 2);
    // Kind 1 is the ruby total, kept under id 0.
    Ledger().Grant(userId, 1, 0, 250);
    // Made before the sync so that it meets the fresh base: 3 from the server and -1 here give 2.
    Store().Add(kBooster, 1, -1);

    engine::Task<bool> task = Store().Sync();
    // The task has not been awaited yet: the call itself already runs up to the request and opens
    // the scope.
    EXPECT_EQ(Connecting(), 1);
    EXPECT_TRUE(Await(std::move(task)));
    EXPECT_EQ(Connecting(), 0);

    ASSERT_EQ(Server().RequestsTo("/item").size(), 1u);
    EXPECT_EQ(Server().RequestsTo("/item")[0].method, "GET");
    EXPECT_EQ(Store().GetCount(kDeco, 31), 2);
    EXPECT_EQ(User().Ruby.GetTotal(), 250);
    // No upload has been taken over yet: the local change still counts.
    EXPECT_EQ(Store().GetCount(kBooster, 1), 2);
    EXPECT_TRUE(Store().Modified);
}

TEST_F(ManagedItemSyncTest, AnAcknowledgedUploadHandsTheChangesToTheServer) {
    Ledger().Grant(userId, kBooster, 1, 3);
    Ledger().Grant(userId, kIcon, 2, 1);
    ASSERT_TRUE(Await(Store().Sync()));
    // The test clock starts at 1704067200, so the upload below is stamped 1704067230, newer than
    // anything the store has acknowledged.
    Clock().Advance(30);
    Store().Add(kBooster, 1, 2);
    Store().Add(kIcon, 5, 1);

    EXPECT_TRUE(Await(Store().UploadSync()));
    EXPECT_EQ(Connecting(), 0);
    const auto uploads = Server().RequestsTo("/item/update");
    ASSERT_EQ(uploads.size(), 1u);
    const Json body = Json::parse(uploads[0].body);
    // The body carries totals and not changes: base 3 plus difference 2.
    EXPECT_EQ(body["item"]["contents"]["4"], Json({{"1", 5}}));
    EXPECT_EQ(body["item"]["client_updated_at"], 1704067230);

    EXPECT_FALSE(Store().Modified);
    EXPECT_EQ(Store().UpdatedAt, 1704067230);
    // The differences are dropped while the counts below stay the same, because the reply's base
    // already includes them.
    EXPECT_EQ(Store().BoosterDiff, ItemCount{});
    EXPECT_EQ(Store().PlayerIconDiff, ItemCount{});
    EXPECT_EQ(Store().GetCount(kBooster, 1), 5);
    EXPECT_EQ(Store().GetCount(kIcon, 2), 1);
    EXPECT_EQ(Store().GetCount(kIcon, 5), 1);
    EXPECT_EQ(ServerContents()["6"], Json({{"2", 1}, {"5", 1}}));

    // A second upload of the same store sends the same totals and inflates nothing.
    ASSERT_TRUE(Await(Store().UploadSync()));
    // The clock has not moved, so this upload bears the same stamp as the first. The differences
    // are empty by now and the base of 5 is the whole total.
    EXPECT_EQ(ServerContents()["4"], Json({{"1", 5}}));
    EXPECT_EQ(ServerContents()["6"], Json({{"2", 1}, {"5", 1}}));
}

TEST_F(ManagedItemSyncTest, HeartsTheServerGrantsArriveOnceAndTheNextUploadEmptiesTheInbox) {
    Ledger().Grant(userId, kHeart, 0, 3);
    ASSERT_TRUE(Await(Store().Sync()));
    // The heart record starts at 5, and the 3 granted hearts are added to it.
    EXPECT_EQ(User().Heart->CalcCurrentStamina(), 8);
    EXPECT_EQ(SavedHeart()->BaseStamina, 8);
    // The transfer left a heart difference of -3 that the server has yet to hear of.
    EXPECT_TRUE(Store().Modified);

    // The server still holds 3 until the upload: another sync moves nothing.
    ASSERT_TRUE(Await(Store().Sync()));
    EXPECT_EQ(User().Heart->CalcCurrentStamina(), 8);

    Clock().Advance(5);
    ASSERT_TRUE(Await(Store().UploadSync()));
    // Base 3 and difference -3 were sent as 0. The newer stamp then clears the difference, so the
    // total below is 0 and not -3.
    EXPECT_EQ(ServerContents()["2"], Json({{"0", 0}}));
    EXPECT_FALSE(Store().Modified);
    EXPECT_EQ(Store().GetCount(kHeart, 0), 0);
    EXPECT_EQ(User().Heart->CalcCurrentStamina(), 8);
}

TEST_F(ManagedItemSyncTest, AFailedSyncOrUploadChangesNothing) {
    const struct {
        const char* name;
        ScriptedReply reply;
    } cases[] = {
        {"connection lost", ScriptedReply::Dropped()},
        {"maintenance", ScriptedReply::Maintenance()},
        {"server error", ScriptedReply::Error(400, 2081, "InvalidItemType")},
    };
    Ledger().Grant(userId, kBooster, 1, 3);
    ASSERT_TRUE(Await(Store().Sync()));
    Store().Add(kBooster, 1, 2);
    Store().Add(kMaterial, 4, 1);
    // A full copy: the defaulted equality also compares base counts, Modified and UpdatedAt.
    const ManagedItem before = Store();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Server().Script("/item", c.reply);
        EXPECT_FALSE(Await(Store().Sync()));
        Server().Script("/item/update", c.reply);
        EXPECT_FALSE(Await(Store().UploadSync()));
        EXPECT_EQ(Store(), before);
        EXPECT_EQ(Connecting(), 0);
    }
    // Three cases with two requests each, and one popup per failed request.
    EXPECT_EQ(hooks->popups.size(), 6u);
    EXPECT_FALSE(UserSave::Exist());
    // The server never took the changes: a later upload sends them with fresh totals.
    Clock().Advance(10);
    // Totals are built anew: booster 1 goes out as 3 + 2 = 5 and material 4 as 0 + 1 = 1.
    ASSERT_TRUE(Await(Store().UploadSync()));
    EXPECT_EQ(ServerContents()["4"], Json({{"1", 5}}));
    EXPECT_EQ(ServerContents()["5"], Json({{"4", 1}}));
}

TEST_F(ManagedItemSyncTest, AnItemSetTheStoreCannotTakeEndsTheSyncWithItsError) {
    // The order matters: boosters are applied, kind 8 throws, and the hearts behind it are not
    // reached. That is why the record below still reads 5 and no save exists.
    Server().Script("/item", ScriptedReply::Ok(R"({"item":{"contents":{"4":{"1":2},"8":{"3":1},"2":{"0":4}},)"
                                               R"("client_updated_at":0,"server_updated_at":0}})"));
    EXPECT_THROW(Await(Store().Sync()), std::out_of_range);
    EXPECT_EQ(Connecting(), 0);
    EXPECT_EQ(Store().GetCount(kBooster, 1), 2);
    EXPECT_EQ(User().Heart->CalcCurrentStamina(), 5);
    EXPECT_FALSE(UserSave::Exist());

    // Without an item set the error comes before the base is emptied, so the 2 boosters of the
    // earlier reply survive.
    Server().Script("/item", ScriptedReply::Ok("{}"));
    EXPECT_THROW(Await(Store().Sync()), std::invalid_argument);
    EXPECT_EQ(Store().GetCount(kBooster, 1), 2);
}

TEST_F(ManagedItemSyncTest, ACancelledSyncEndsAsCancelledAndReleasesTheScope) {
    Store().Add(kBooster, 1, 2);
    const ManagedItem before = Store();
    // The long delay keeps the request pending while the frames run, so the cancel hits an upload
    // in flight.
    Server().Script("/item/update", ScriptedReply::Ok().WithDelay(std::chrono::milliseconds(2000)));
    engine::CancellationSource cancel;
    engine::Task<bool> task = Store().UploadSync(cancel.Token());
    RunFrames(2);
    EXPECT_EQ(Connecting(), 1);
    cancel.Cancel();
    EXPECT_THROW(Await(std::move(task)), engine::OperationCanceledException);
    // Cancellation leaves the coroutine at its co_await, before any reply is applied, so the
    // difference waits for a later upload.
    EXPECT_EQ(Store(), before);
    EXPECT_EQ(Connecting(), 0);
    EXPECT_TRUE(hooks->popups.empty());
}

}  // namespace
