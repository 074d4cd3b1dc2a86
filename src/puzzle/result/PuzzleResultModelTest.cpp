/*
 * Checks what the result model publishes and writes to the user save, and how the experience bar
 * turns a rate into text. The save tests call one model method, then compare both the live save
 * and the copy read back through Stored(), so a change kept only in memory fails. The bar tests
 * build an ExpProgress with just the parts they read and need no model.
 */
#include "puzzle/result/PuzzleResultModel.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <tuple>
#include <vector>

#include "app/toolkit/ProgressBar.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "playerdata/DroppedItemSave.h"
#include "playerdata/DroppedRubySave.h"
#include "puzzle/result/ExpProgress.h"
#include "puzzle/result/testing/ResultScreenFixture.h"

namespace {

class PuzzleResultModelTest : public puzzle::testing::ResultScreenFixture {};

// The model publishes the result it was given once, then its stream is done.
TEST_F(PuzzleResultModelTest, InitPublishesTheResultOnce) {
    PuzzleResultModel model;
    auto result = Result();
    model.SetResult(result);
    std::vector<std::shared_ptr<PuzzleResult>> published;
    bool completed = false;
    // Subscribed before Init, because the model emits and completes inside that call.
    engine::Subscription watch = model.OnInit().Subscribe(
        [&](const std::shared_ptr<PuzzleResult>& shown) { published.push_back(shown); },
        [&] { completed = true; });
    model.Init();
    // Compares shared pointers, so the stream has to carry the very object that was set, exactly
    // once, and not an equal copy.
    EXPECT_EQ(published, std::vector<std::shared_ptr<PuzzleResult>>{result});
    EXPECT_TRUE(completed);
}

// An opened treasure joins the queue that brings it to the player, and the save is written at once.
TEST_F(PuzzleResultModelTest, AnOpenedTreasureJoinsItsQueueAndIsSaved) {
    using Ruby = DroppedRubySave::ModifyItem;
    struct Case {
        const char* name;
        int32_t stageId;
        ItemData treasure;
        bool rubyRecord;   // the clear queued 12 rubies
        bool queuedHeart;  // a heart entry waits in the item queue
        // This and the next field are the full contents expected of the two queues, so a treasure
        // that lands in the wrong one fails as well.
        std::vector<Ruby> rubies;
        std::vector<DroppedItem> items;
    };
    // In the first case 30 rubies join the 12 already queued and give one record of 42. In the
    // second the model first makes a record of 0, which ends at 30. Stage 999 has no row, so both
    // groups fall back to 0. A queued heart and a treasure of 2 become one entry of 3, while the
    // booster makes a new entry.
    const Case cases[] = {
        {"rubies into the clear's record",
         Stage,
         {ItemType::Ruby, 0, 30},
         true,
         false,
         {Ruby(ClearedAt, 42, DropGroup, TreasureGroup)},
         {}},
        {"rubies without a record of the clear",
         Stage,
         {ItemType::Ruby, 0, 30},
         false,
         false,
         {Ruby(ClearedAt, 30, DropGroup, TreasureGroup)},
         {}},
        {"rubies of a stage without its row",
         999,
         {ItemType::Ruby, 0, 30},
         false,
         false,
         {Ruby(ClearedAt, 30, 0, 0)},
         {}},
        {"a booster", Stage, {ItemType::Booster, 2, 1}, false, false, {}, {DroppedItem(4, 2, 1)}},
        {"hearts merge", Stage, {ItemType::Heart, 0, 2}, false, true, {}, {DroppedItem(2, 0, 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserSave& user = User();
        // The cases share one user, so entries left by the case before have to go first.
        user.DroppedRuby->items.clear();
        user.DroppedItem->Clear();
        // Queued under ClearedAt, the time the expected records carry, so the treasure lands in
        // this record and does not start another.
        if (c.rubyRecord) user.DroppedRuby->AddDrop(12, DropGroup, ClearedAt);
        if (c.queuedHeart) user.DroppedItem->AddItem({ItemType::Heart, 0, 1});
        PuzzleResultModel model;
        auto result = Result();
        result->StageId = c.stageId;
        model.SetResult(result);
        model.OpenTreasure(c.treasure);
        EXPECT_EQ(user.DroppedRuby->items, c.rubies);
        EXPECT_EQ(user.DroppedItem->ItemList, c.items);
        // The test never saves by itself here, so what is read back was written by OpenTreasure.
        const UserSave stored = Stored();
        EXPECT_EQ(stored.DroppedRuby->items, c.rubies);
        EXPECT_EQ(stored.DroppedItem->ItemList, c.items);
        // A record whose amount grew by a treasure must still pass its own check, not just compare
        // equal.
        for (const Ruby& record : user.DroppedRuby->items) EXPECT_TRUE(record.Validate());
    }
}

// The choice to open a box counts at once and is in the stored save before any video plays.
TEST_F(PuzzleResultModelTest, TheChoiceToOpenABoxIsCountedAndSaved) {
    UserSave& user = User();
    user.Achievement->OpenTreasure = 2;
    // The count of 2 is stored first, so the 3 read back below can only come from the model's own
    // save.
    user.Save();
    PuzzleResultModel model;
    model.SetResult(Result());
    model.CountOpenTreasure();
    EXPECT_EQ(user.Achievement->OpenTreasure, 3);
    EXPECT_EQ(Stored().Achievement->OpenTreasure, 3);
}

// The percentage truncates: a bar at 0.999 reads 99%.
TEST_F(PuzzleResultModelTest, TheBarsPercentageTruncates) {
    engine::GameObject& object = GetEngine().CreateObject("Bar");
    ExpProgress::Parts parts;
    // The other parts stay empty, so the bar has to work without them.
    parts.percent = &object.AddComponent<engine::Text>();
    ExpProgress& bar = object.AddComponent<ExpProgress>(std::move(parts));
    // 0.999 times 100 is about 99.9, which rounding would show as 100. A full bar still reads as a
    // percentage; only SetMax changes the wording.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0%"}, {0.5f, "50%"}, {0.8f, "80%"}, {0.999f, "99%"}, {1.0f, "100%"},
    };
    for (const auto& [rate, text] : cases) {
        bar.ProgressValueChanged(rate);
        EXPECT_EQ(bar.GetParts().percent->GetText(), text) << rate;
    }
    bar.SetMax();
    EXPECT_EQ(bar.GetParts().percent->GetText(), "Lv MAX");
}

// A stored play count or experience at an end of the integers puts a bar far outside 0 to 1: its
// percentage and its fill stay within what the integers hold.
TEST_F(PuzzleResultModelTest, ABarFarOutsideItsLevelReadsWithinTheIntegers) {
    engine::GameObject& object = GetEngine().CreateObject("Bar");
    ExpProgress::Parts parts;
    parts.percent = &object.AddComponent<engine::Text>();
    parts.progress = &object.AddComponent<ProgressBar>();
    ExpProgress& bar = object.AddComponent<ExpProgress>(std::move(parts));
    bar.Init("plays");
    // 3e7 times 100 is 3e9, beyond the 2147483647 that int32_t holds, and converting such a float
    // directly is undefined in C++. Values out of range stop at the nearer end, and NaN, which has
    // no nearer end, reads 0.
    const std::pair<float, const char*> cases[] = {
        {3e7f, "2147483647%"},
        {-3e7f, "-2147483648%"},
        {std::numeric_limits<float>::infinity(), "2147483647%"},
        {std::numeric_limits<float>::quiet_NaN(), "0%"},
    };
    for (const auto& [rate, text] : cases) {
        bar.ProgressValueChanged(rate);
        EXPECT_EQ(bar.GetParts().percent->GetText(), text) << rate;
    }

    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Adding the gain to the current value would leave int32_t in both cases: the largest value
    // plus 1, and the smallest minus 1.
    for (const auto& [current, max, gain] : {std::tuple{kMax, 1, 1}, std::tuple{kMin, 100, -1}}) {
        SCOPED_TRACE(current);
        engine::Task<void> fill = bar.AnimationAsync(current, max, gain, {});
        // The fill runs over several frames, so the test drives them; the limit turns a fill that
        // never ends into a failure.
        ASSERT_TRUE(RunUntil([&] { return fill.IsCompleted(); }, 10));
    }
    // The label still shows the last case: the smallest integer over 100 is a rate of about
    // -21474836, and times 100 that is back at the lower end.
    EXPECT_EQ(bar.GetParts().percent->GetText(), "-2147483648%");
}

}  // namespace
