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
#include "puzzle/result/PuzzleResultView.h"
#include "puzzle/result/testing/ResultScreenFixture.h"

namespace {

using RewardType = LevelupRewardData::RewardType;

class PuzzleResultModelTest : public puzzle::testing::ResultScreenFixture {};

// The model publishes the result it was given once, then its stream is done.
TEST_F(PuzzleResultModelTest, InitPublishesTheResultOnce) {
    PuzzleResultModel model;
    auto result = Result();
    model.SetResult(result);
    std::vector<std::shared_ptr<PuzzleResult>> published;
    bool completed = false;
    engine::Subscription watch = model.OnInit().Subscribe(
        [&](const std::shared_ptr<PuzzleResult>& shown) { published.push_back(shown); },
        [&] { completed = true; });
    model.Init();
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
        std::vector<Ruby> rubies;
        std::vector<DroppedItem> items;
    };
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
        user.DroppedRuby->items.clear();
        user.DroppedItem->Clear();
        if (c.rubyRecord) user.DroppedRuby->AddDrop(12, DropGroup, ClearedAt);
        if (c.queuedHeart) user.DroppedItem->AddItem({ItemType::Heart, 0, 1});
        PuzzleResultModel model;
        auto result = Result();
        result->StageId = c.stageId;
        model.SetResult(result);
        model.OpenTreasure(c.treasure);
        EXPECT_EQ(user.DroppedRuby->items, c.rubies);
        EXPECT_EQ(user.DroppedItem->ItemList, c.items);
        const UserSave stored = Stored();
        EXPECT_EQ(stored.DroppedRuby->items, c.rubies);
        EXPECT_EQ(stored.DroppedItem->ItemList, c.items);
        for (const Ruby& record : user.DroppedRuby->items) EXPECT_TRUE(record.Validate());
    }
}

// The friendship bar is drawn against the level before the clear: 1, 3 and 6 presents reach levels
// 1, 2 and 3. A resident without a level above (or one that needs no more presents) shows a full bar.
TEST_F(PuzzleResultModelTest, TheFriendshipBarIsDrawnAgainstTheLevelBefore) {
    struct Case {
        const char* name;
        CharacterSaveData before;
        CharacterSaveData after;
        PuzzleResultView::FriendshipFill fill;
    };
    const Case cases[] = {
        {"a first present to a new resident",
         {Resident, 0, 0},
         {Resident, 1, 1},
         {true, 1, 0.0f, 1.0f, 1.5f}},
        {"one of two more", {Resident, 1, 1}, {Resident, 1, 2}, {false, 1, 0.0f, 0.5f, 0.75f}},
        {"a level passed, the fill stops at the top",
         {Resident, 1, 2},
         {Resident, 2, 4},
         {true, 2, 0.5f, 1.0f, 0.75f}},
        {"two levels passed", {Resident, 1, 1}, {Resident, 3, 6}, {true, 5, 0.0f, 1.0f, 1.5f}},
        {"the top level", {Resident, 3, 6}, {Resident, 3, 7}, {false, 1, 1.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PuzzleResultView::FriendshipFill fill = PuzzleResultView::CalcFriendshipFill(c.before, c.after);
        EXPECT_EQ(fill.levelUp, c.fill.levelUp);
        EXPECT_EQ(fill.added, c.fill.added);
        EXPECT_FLOAT_EQ(fill.from, c.fill.from);
        EXPECT_FLOAT_EQ(fill.to, c.fill.to);
        EXPECT_FLOAT_EQ(fill.duration, c.fill.duration);
    }
    // A level above that needs no more presents than this one.
    playerdata_testing::Master().CharacterLevel = playerdata_testing::Table<CharacterLevelMaster>(
        {CharacterLevelMaster(1, 1, 1), CharacterLevelMaster(2, 2, 3), CharacterLevelMaster(3, 3, 3)});
    const auto fill = PuzzleResultView::CalcFriendshipFill({Resident, 2, 3}, {Resident, 2, 4});
    EXPECT_FLOAT_EQ(fill.from, 1.0f);
    EXPECT_FLOAT_EQ(fill.to, 1.0f);
    EXPECT_FLOAT_EQ(fill.duration, 0.0f);
}

// A new friendship level lists the rewards of that level alone, for the resident and for every resident.
TEST_F(PuzzleResultModelTest, TheResidentsPopupListsTheNewLevelsRewards) {
    playerdata_testing::Master().CharacterReward = playerdata_testing::Table<CharacterRewardMaster>({
        CharacterRewardMaster(1, Resident, 1, 1, 3, 1),
        CharacterRewardMaster(2, 0, 1, 2, 0, 0),
        CharacterRewardMaster(3, Resident, 2, 1, 4, 2),
        CharacterRewardMaster(4, 0, 2, 3, 0, 0),
        CharacterRewardMaster(5, Resident, 2, 4, 0, 0),
        CharacterRewardMaster(6, Resident, 2, 9, 3, 1),
        CharacterRewardMaster(7, Resident, 2, 1, 99, 1),
        CharacterRewardMaster(8, 2, 2, 1, 3, 5),
    });
    struct Case {
        int32_t level;
        std::vector<LevelupRewardData> rewards;
    };
    const Case cases[] = {
        {1,
         {{RewardType::GetItem, {ItemType::Booster, 1, 1}}, {RewardType::CharacterProfile, ItemData::Empty}}},
        {2,
         {{RewardType::GetItem, {ItemType::Booster, 2, 2}},
          {RewardType::CharacterMap, ItemData::Empty},
          {RewardType::CharacterEmote, ItemData::Empty},
          {RewardType::GetItem, ItemData::Empty},
          {RewardType::GetItem, ItemData::Empty}}},
        {3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(PuzzleResultView::FriendshipRewards(Resident, c.level), c.rewards);
    }
}

// The percentage truncates: a bar at 0.999 reads 99%.
TEST_F(PuzzleResultModelTest, TheBarsPercentageTruncates) {
    engine::GameObject& object = GetEngine().CreateObject("Bar");
    ExpProgress::Parts parts;
    parts.percent = &object.AddComponent<engine::Text>();
    ExpProgress& bar = object.AddComponent<ExpProgress>(std::move(parts));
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
    for (const auto& [current, max, gain] : {std::tuple{kMax, 1, 1}, std::tuple{kMin, 100, -1}}) {
        SCOPED_TRACE(current);
        engine::Task<void> fill = bar.AnimationAsync(current, max, gain, {});
        ASSERT_TRUE(RunUntil([&] { return fill.IsCompleted(); }, 10));
    }
    EXPECT_EQ(bar.GetParts().percent->GetText(), "-2147483648%");
}

}  // namespace
