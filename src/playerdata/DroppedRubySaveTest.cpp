#include "playerdata/DroppedRubySave.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/codec/Serializer.h"
#include "engine/platform/Log.h"
#include "engine/testing/ByteLiterals.h"
#include "playerdata/ItemCheckSettings.h"
#include "playerdata/testing/PlayerDataFixture.h"

namespace {

using devserver::ScriptedReply;
using engine::codec::Serializer;
using engine::testing::Hex;
using Record = DroppedRubySave::ModifyItem;

// The expected request bodies spell this time out as 1704060000, and 1704060060 for the play a
// minute later, so changing it means changing them too.
constexpr std::int64_t kPlay = 1704060000;

class DroppedRubySaveTest : public playerdata_testing::PlayerDataFixture {};

TEST_F(DroppedRubySaveTest, APlayIsQueuedOnceAndItsTreasureJoinsIt) {
    DroppedRubySave queue;
    EXPECT_FALSE(queue.HasItem());
    queue.AddDrop(12, 7, kPlay);
    // Amount and drop group differ from the first call, so replacing or summing the record would
    // show in the comparison below.
    queue.AddDrop(40, 8, kPlay);  // a second play cleared in the same second
    queue.AddDrop(3, 2, kPlay + 1);
    queue.AddTreasure(50, 4, kPlay + 99);  // no such play
    ASSERT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.items[0], Record(kPlay, 12, 7, 0));

    // 12 + 20 = 32. The amount is covered by the check, so AddTreasure has to renew the check
    // value, or Validate would fail and Send would drop the record.
    queue.AddTreasure(20, 4, kPlay);
    EXPECT_EQ(queue.items[0].Amount, 32);
    EXPECT_EQ(queue.items[0].TreasureGroup, 4);
    EXPECT_TRUE(queue.items[0].Validate());
    EXPECT_EQ(queue.items[1], Record(kPlay + 1, 3, 2, 0));
}

TEST_F(DroppedRubySaveTest, ATreasureJoiningAnAmountAtEitherEndOfItsRangeStaysThere) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const struct {
        // The sum is clamped, not wrapped: kMax - 5 plus kMax gives kMax, and kMin - 20 gives
        // kMin. Opposite ends need no clamp, as kMin + kMax is exactly -1.
        std::int32_t queued, treasure, amount;
    } cases[] = {{kMax, 20, kMax}, {kMax - 5, kMax, kMax}, {kMin, -20, kMin}, {kMin, kMax, -1}};
    for (const auto& c : cases) {
        DroppedRubySave queue;
        queue.AddDrop(c.queued, 7, kPlay);
        queue.AddTreasure(c.treasure, 4, kPlay);
        EXPECT_EQ(queue.items[0].Amount, c.amount) << c.queued;
        EXPECT_TRUE(queue.items[0].Validate());
    }
}

TEST_F(DroppedRubySaveTest, TheCheckCoversTimeAmountAndDropGroupButNotTheTreasureGroup) {
    const Record record(kPlay, 30, 7, 0);
    EXPECT_TRUE(record.Validate());
    const struct {
        const char* name;
        void (*change)(Record&);
        bool stillValid;
    } cases[] = {
        {"amount", [](Record& r) { r.Amount += 1; }, false},
        {"drop group", [](Record& r) { r.DropGroup = 8; }, false},
        {"time", [](Record& r) { r.CreatedAt += 1; }, false},
        {"treasure group", [](Record& r) { r.TreasureGroup = 3; }, true},
    };
    for (const auto& c : cases) {
        // The copy carries the original's check value, so Validate sets the changed fields against
        // the old value until UpdateHash renews it.
        Record changed = record;
        c.change(changed);
        EXPECT_EQ(changed.Validate(), c.stillValid) << c.name;
        changed.UpdateHash();
        EXPECT_TRUE(changed.Validate()) << c.name;
    }
    // Another seed gives other check values.
    ItemCheckSettings other = ItemCheckSettings::Current();
    // Flipping the lowest bit gives a different seed whatever the configured one is. The settings
    // are process-wide, so the hash under the old seed is taken before Configure replaces them.
    other.RubySeed ^= 1;
    const std::uint32_t before = record.CalcHash();
    ItemCheckSettings::Configure(other);
    EXPECT_NE(record.CalcHash(), before);
}

TEST_F(DroppedRubySaveTest, SavedFormHoldsTheFieldsAndReadingRenewsTheCheck) {
    DroppedRubySave queue;
    queue.AddDrop(30, 7, 5'000'000'000);
    queue.AddDrop(1, 2, 3);
    queue.items[1].Amount = 500;  // changed in memory: would be dropped, but the file has no check value
    const auto bytes = Serializer::Serialize(queue);
    // One field (0x91), two records (0x92), four elements each (0x94). The first time,
    // 5,000,000,000, does not fit in 32 bits and is written as a 64-bit integer (0xcf); in the
    // second record 0xcd 0x01 0xf4 is the changed amount, 500.
    EXPECT_EQ(bytes, Hex({0x91, 0x92, 0x94, 0xcf, 0x00, 0x00, 0x00, 0x01, 0x2a, 0x05, 0xf2,
                          0x00, 0x1e, 0x07, 0x00, 0x94, 0x03, 0xcd, 0x01, 0xf4, 0x02, 0x00}));
    const DroppedRubySave read = Serializer::Deserialize<DroppedRubySave>(bytes);
    ASSERT_EQ(read.Count(), 2);
    for (const Record& record : read.items) EXPECT_TRUE(record.Validate());
    EXPECT_EQ(read.items[0].CreatedAt, 5'000'000'000);
    EXPECT_EQ(read.items[1].Amount, 500);

    // Short entries read 0 for what is missing, longer ones are cut.
    const DroppedRubySave odd = Serializer::Deserialize<DroppedRubySave>(
        Hex({0x92, 0x92, 0x92, 0x05, 0x06, 0x95, 0x01, 0x02, 0x03, 0x04, 0x05, 0x09}));
    // The bytes hold a save of two fields, the queue and a surplus 9. The first entry [5, 6] lacks
    // both groups; the second, [1, 2, 3, 4, 5], loses its 5.
    ASSERT_EQ(odd.Count(), 2);
    EXPECT_EQ(odd.items[0], Record(5, 6, 0, 0));
    EXPECT_EQ(odd.items[1], Record(1, 2, 3, 4));
}

// Reports over loopback to the stand-in server, which grants each play's rubies once.
class DroppedRubySendTest : public playerdata_testing::ItemSyncFixture {
protected:
    std::int32_t Send(DroppedRubySave& queue, engine::CancellationToken token = {}) {
        engine::Task<std::int32_t> task = queue.Send(std::move(token));
        return Await(std::move(task));
    }
    std::vector<devserver::RecordedRequest> Reports() { return Server().RequestsTo("/spot/complete"); }
};

TEST_F(DroppedRubySendTest, ASuccessfulReportGrantsTheRubiesAndMovesToTheNextPlay) {
    DroppedRubySave queue;
    queue.AddDrop(30, 7, kPlay);
    queue.AddDrop(5, 3, kPlay + 60);
    // Held as a task rather than run through the helper, so that Connecting can be read before the
    // report is awaited.
    engine::Task<std::int32_t> task = queue.Send();
    EXPECT_EQ(Connecting(), 1);
    EXPECT_EQ(Await(std::move(task)), 30);
    EXPECT_EQ(Connecting(), 0);

    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].body,
              R"({"timestamp":1704060000,"treasure_group_id":0,"drop_group_id":7,"vc":30})");
    ASSERT_EQ(queue.Count(), 1);
    EXPECT_EQ(queue.items[0].CreatedAt, kPlay + 60);
    // The reply's item set is the server's: its ruby total and every base count.
    EXPECT_EQ(User().Ruby.GetTotal(), 30);

    // The remaining play grows from 5 to 45 before its report, which takes the user's total from
    // 30 to 75. The last Send finds an empty queue and returns 0 without a third request.
    queue.AddTreasure(40, 2, kPlay + 60);
    EXPECT_EQ(Send(queue), 45);
    EXPECT_EQ(Reports()[1].body,
              R"({"timestamp":1704060060,"treasure_group_id":2,"drop_group_id":3,"vc":45})");
    EXPECT_EQ(User().Ruby.GetTotal(), 75);
    EXPECT_EQ(Send(queue), 0);
    EXPECT_EQ(Reports().size(), 2u);
    EXPECT_TRUE(hooks->popups.empty());
}

TEST_F(DroppedRubySendTest, ARecordChangedWhileItWaitedIsDroppedWithoutARequest) {
    DroppedRubySave queue;
    queue.AddDrop(30, 7, kPlay);
    queue.AddDrop(5, 3, kPlay + 60);
    // A direct write leaves the old check value in place, so the check in Send fails and the
    // record goes without being granted.
    queue.items[0].Amount = 3000;
    EXPECT_EQ(Send(queue), 0);
    EXPECT_TRUE(Server().Requests().empty());
    ASSERT_EQ(queue.Count(), 1);
    EXPECT_EQ(queue.items[0].CreatedAt, kPlay + 60);
    EXPECT_EQ(User().Ruby.GetTotal(), 0);
}

TEST_F(DroppedRubySendTest, AFailedReportKeepsThePlayFirstForTheNextHomeLoad) {
    const struct {
        const char* name;
        ScriptedReply reply;
    } cases[] = {
        {"connection lost", ScriptedReply::Dropped()},
        {"maintenance", ScriptedReply::Maintenance()},
        {"another server error", ScriptedReply::Error(400, 2161, "UnknownItem")},
        {"a server error without a record", ScriptedReply::EmptyError(500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DroppedRubySave queue;
        queue.AddDrop(30, 7, kPlay);
        queue.AddDrop(5, 3, kPlay + 60);
        const DroppedRubySave before = queue;
        Server().Script("/spot/complete", c.reply);
        EXPECT_EQ(Send(queue), DroppedRubySave::SendFailed);
        EXPECT_EQ(queue, before);
        EXPECT_EQ(Connecting(), 0);
        EXPECT_EQ(User().Ruby.GetTotal(), 0);
    }
    // The client told the player each time.
    EXPECT_EQ(hooks->popups.size(), 4u);
}

TEST_F(DroppedRubySendTest, APlayTheServerWillNeverTakeLeavesTheQueueWithNoRubies) {
    DroppedRubySave granted;
    granted.AddDrop(30, 7, kPlay);
    // Makes the server grant the play at kPlay, so the first case below is a repeat. Its 30 rubies
    // stay the user's total throughout, and its report is the first of the five counted at the
    // end.
    ASSERT_EQ(Send(granted), 30);

    const struct {
        const char* name;
        std::int32_t amount;
        std::int32_t dropGroup;
        std::int32_t treasureGroup;
        std::int64_t play;
    } cases[] = {
        {"already granted (2194)", 30, 7, 0, kPlay},
        {"unknown drop group (2191)", 5, 0, 0, kPlay + 1},
        {"unknown treasure group (2192)", 5, 7, 999, kPlay + 2},
        {"a reward beyond its groups (2193)", 9000, 7, 0, kPlay + 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        DroppedRubySave queue;
        queue.AddDrop(c.amount, c.dropGroup, c.play);
        // Adding 0 rubies sets the treasure group and leaves the amount as it is.
        if (c.treasureGroup != 0) queue.AddTreasure(0, c.treasureGroup, c.play);
        // A later play shows that only the refused record goes and that the same Send does not
        // move on to the next.
        queue.AddDrop(1, 1, kPlay + 100);
        EXPECT_EQ(Send(queue), 0);
        ASSERT_EQ(queue.Count(), 1);
        EXPECT_EQ(queue.items[0].CreatedAt, kPlay + 100);
        EXPECT_EQ(User().Ruby.GetTotal(), 30);
        // No dialog sends the player back to the title: the refusal is only logged.
        EXPECT_TRUE(hooks->popups.empty());
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Warning, "rubies of the play at " + std::to_string(c.play)));
    }
    EXPECT_EQ(Reports().size(), 5u);
}

TEST_F(DroppedRubySendTest, ACancelledReportEndsAsCancelledAndKeepsThePlay) {
    DroppedRubySave queue;
    queue.AddDrop(30, 7, kPlay);
    const DroppedRubySave before = queue;
    // The 2000 ms delay keeps the request unanswered while two frames run, so the cancel arrives
    // in the middle of the report.
    Server().Script("/spot/complete", ScriptedReply::Ok().WithDelay(std::chrono::milliseconds(2000)));
    engine::CancellationSource cancel;
    engine::Task<std::int32_t> task = queue.Send(cancel.Token());
    RunFrames(2);
    cancel.Cancel();
    EXPECT_THROW(Await(std::move(task)), engine::OperationCanceledException);
    EXPECT_EQ(queue, before);
    EXPECT_EQ(Connecting(), 0);
}

}  // namespace
