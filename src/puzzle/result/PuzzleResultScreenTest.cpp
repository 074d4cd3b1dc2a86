/*
 * Plays whole result screens frame by frame on the shared fixture and checks what they show, what
 * they store and how they end. A test shapes a PuzzleResult and opens the screen with it, then
 * either samples every frame to measure fades and fills or runs until a dialog or OK appears and
 * answers it. The sequence waits for its dialogs, so a test that opens one has to answer it before
 * OK can come. The rows of a case table share one fixture, so a row leaves the stack empty, and
 * puts back what it swapped, before the next one opens its screen.
 */
#include "puzzle/result/PuzzleResultPresenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/text/TextManager.h"
#include "engine/core/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/task/CompletionSource.h"
#include "masterdata/SettingMaster.h"
#include "masterdata/testing/MasterRows.h"
#include "playerdata/DroppedItemSave.h"
#include "playerdata/DroppedRubySave.h"
#include "playerdata/progression/AchievementSave.h"
#include "progression/levelup/LevelupPopup.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/result/TreasureBoxDialog.h"
#include "puzzle/result/testing/ResultScreenFixture.h"

namespace {

using RewardType = LevelupRewardData::RewardType;

// What one frame of the sequence showed.
struct Frame {
    // Seconds on the engine's scaled clock, read after the frame has run; only differences between
    // two frames are compared.
    double time = 0;
    // Set from the frame in which the bar's step begins, thus before its fade has made it visible.
    bool spotBar = false;
    bool expBar = false;
    // The image's fill from 0 to 1, sampled even while the bar is still hidden.
    float spotFill = 0;
    float expFill = 0;
};

// Adds frame sampling and time measurement to the fixture, so that a test can check how long a
// step took and not just where it ended.
class PuzzleResultScreenTest : public puzzle::testing::ResultScreenFixture {
protected:
    static double Now() { return engine::Engine::Instance().GetTime().ScaledTime(); }
    static float Fill(const engine::Ref<ExpProgress>& bar) {
        return bar->GetParts().progress->GetGameObject().GetComponent<engine::Image>()->FillAmount();
    }
    // Frames until OK shows, or until the predicate holds when one is given.
    std::vector<Frame> Record(std::function<bool()> until = nullptr, int maxFrames = 1200) {
        // The stop conditions are tested before a frame is run, so the frame that brings OK or
        // fulfils the predicate is still recorded, as the last one. Running into maxFrames is no
        // failure here: the caller has to check for OK or the popup itself.
        std::vector<Frame> frames;
        for (int i = 0; i < maxFrames && !OkShown() && !(until && until()); ++i) {
            RunFrames(1);
            const auto& parts = Parts();
            frames.push_back({Now(), parts.spotProgress->GetGameObject().ActiveSelf(),
                              parts.userExpProgress->GetGameObject().ActiveSelf(), Fill(parts.spotProgress),
                              Fill(parts.userExpProgress)});
        }
        return frames;
    }
    // The time from the last frame that shows `from` to the first after it that shows `to`.
    static double FillTime(const std::vector<Frame>& frames, float Frame::*value, float from, float to) {
        // Each frame that still shows `from` moves the start forward, so the time a bar stands
        // still during its fade is not counted. With 0.8 held for twelve frames and 1.0 reached
        // eighteen frames later, only those eighteen count.
        std::optional<double> start;
        for (const Frame& frame : frames) {
            if (std::abs(frame.*value - from) < 1e-4f)
                start = frame.time;
            else if (start && frame.*value >= to - 1e-4f)
                return frame.time - *start;
        }
        // The end value was never reached after the start value. A negative time lies outside
        // every expected range, so the comparison fails.
        return -1;
    }
    // Gives -1 when the flag was never set. If both bars are missing, the difference of the two
    // times is 0, which also fails the checks that expect at least 0.2 s.
    static double FirstTime(const std::vector<Frame>& frames, bool Frame::*flag) {
        for (const Frame& frame : frames)
            if (frame.*flag) return frame.time;
        return -1;
    }
    float FriendshipFill() const {
        return Parts().friendshipProgress->GetGameObject().GetComponent<engine::Image>()->FillAmount();
    }
    // Asked for again at each check, because the row gains and loses icons while the sequence
    // runs.
    std::vector<DropItemListIcon*> Icons() const { return Parts().itemIconList->Icons(); }
    std::vector<ItemType> IconTypes() const {
        std::vector<ItemType> types;
        for (DropItemListIcon* icon : Icons()) types.push_back(icon->Item().Type);
        return types;
    }
    // The unit of the tolerances. Changes are seen only at the end of a frame, so a measured span
    // can be off by about a frame for each wait inside it.
    static constexpr double Frame60 = 1.0 / 60;
};

// The spot bar counts the game as one play toward the next level; without a stage for the next level
// (the spot's top level, or a row missing) it reads "Lv MAX" and the sequence goes on after the fade.
TEST_F(PuzzleResultScreenTest, TheSpotBarFillsOnePlayOrReadsLvMax) {
    struct Case {
        const char* name;
        // Stage and spot are set together with the level, as the bar's fill depends on whether a
        // stage for the level after levelBefore can be found.
        int32_t stage;
        int32_t spot;
        int32_t levelBefore;
        bool max;
    };
    // The first row starts with 4 of 5 plays, a fill of 0.8, so the one play just won takes it to
    // exactly 1.0. The other two have no next stage for different reasons and must look the same.
    const Case cases[] = {
        {"4 of 5 plays", Stage, Spot, 1, false},
        {"a spot of one level", TopStage, TopSpot, 1, true},
        {"no stage row for the next level", 502, Spot, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = Result();
        result->StageId = c.stage;
        result->SpotId = c.spot;
        result->SpotLevelBefore = c.levelBefore;
        // Equal levels keep the popup away even where the bar reaches 100%: the view opens it by
        // comparing the levels, not by looking at the fill.
        result->SpotLevelAfter = c.levelBefore;
        Open(result);
        const std::vector<Frame> frames = Record();
        const auto& spot = Parts().spotProgress->GetParts();
        // Each bar is activated at the start of its own step, so this difference is the whole
        // length of the spot step, waits included.
        const double barToExp = FirstTime(frames, &Frame::expBar) - FirstTime(frames, &Frame::spotBar);
        if (c.max) {
            EXPECT_EQ(spot.percent->GetText(), "Lv MAX");
            EXPECT_FALSE(spot.progress->GetGameObject().ActiveSelf());
            // The 0.2 s fade alone: no fill and no pause.
            EXPECT_NEAR(barToExp, 0.2, 2 * Frame60);
        } else {
            // One play on top of 4 of 5 gives 5 of 5.
            EXPECT_EQ(spot.percent->GetText(), "100%");
            // The fade is left out here, since the bar rests at 0.8 until it ends; only the move
            // from 0.8 to 1.0 is timed.
            EXPECT_NEAR(FillTime(frames, &Frame::spotFill, 0.8f, 1.0f), 0.3, 1.5 * Frame60);
            // Fade, fill and the 0.4 s pause.
            EXPECT_NEAR(barToExp, 0.2 + 0.3 + 0.4, 3 * Frame60);
        }
        EXPECT_EQ(spot.name->GetText(), TextManager::Get("spot_" + std::to_string(c.spot)));
        EXPECT_EQ(Parts().spotTitle->GetText(),
                  TextManager::Get("spot_" + std::to_string(c.spot)) + " " +
                      TextManager::ReplaceWithKey("ui_level", "level", c.levelBefore));
        EXPECT_TRUE(OkShown());
        EXPECT_EQ(Top<LevelupPopup>(), nullptr);
        // The next row opens its own screen, so this one is cleared and given a frame to go.
        Stack().Clear();
        RunFrames(1);
    }
}

// The spot's level-up opens its popup after the bar, and the sequence waits for it.
TEST_F(PuzzleResultScreenTest, ASpotLevelUpWaitsForItsPopup) {
    auto result = Result();
    // One level above the level before, which is enough for the popup; the bar's fill plays no
    // part in that choice.
    result->SpotLevelAfter = 2;
    Open(result);
    ASSERT_TRUE(RunUntilTop<LevelupPopup>());
    EXPECT_EQ(Top<LevelupPopup>()->From(), 1);
    EXPECT_EQ(Top<LevelupPopup>()->To(), 2);
    EXPECT_EQ(Top<LevelupPopup>()->GetParts().title->GetText(), TextManager::Get("spot_5"));
    // Two seconds at sixty frames a second, far more than the pause after a fill. If the sequence
    // did not wait for the answer, the experience bar would have come by now.
    RunFrames(120);
    EXPECT_FALSE(Parts().userExpProgress->GetGameObject().ActiveSelf());
    ASSERT_TRUE(Answer<LevelupPopup>("LevelupStageDialog", "Ok"));
    ASSERT_TRUE(RunUntilOk());
}

// The experience bar fills within the level it starts in, then the player's popup lists its rewards.
TEST_F(PuzzleResultScreenTest, TheExperienceBarFillsWithinItsLevelAndThePopupListsTheRewards) {
    struct Case {
        const char* name;
        int32_t levelBefore;
        int32_t xpBefore;
        int32_t levelAfter;
        // The bar's fill before the game's experience is added, as a share of the current level
        // and not of the total.
        float from;
        double fillSeconds;
        std::vector<LevelupRewardData> rewards;  // empty: no popup
    };
    // Experience counts from the start of the level. In the second row 350 points at level 2 are
    // 150 of 200, because level 2 begins at 200; that is 0.75, the same as in the first row. All
    // rows expect 0.75 s, though two of them move the bar by a quarter and the last by a half.
    const Case cases[] = {
        {"150 of 200 and 100 more, same hearts",
         1,
         150,
         2,
         0.75f,
         0.75,
         {{RewardType::RecoverHeart, {ItemType::Heart, 0, 1}},
          {RewardType::GetItem, {ItemType::Ruby, 0, 20}}}},
        {"150 of 200 and 100 more, two more hearts",
         2,
         350,
         3,
         0.75f,
         0.75,
         {{RewardType::RecoverHeart, {ItemType::Heart, 0, 1}},
          {RewardType::HeartMax, {ItemType::Heart, 0, 2}},
          {RewardType::GetItem, {ItemType::Ruby, 0, 20}}}},
        {"no level-up", 1, 0, 1, 0.0f, 0.75, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = Result();
        result->LevelBefore = c.levelBefore;
        result->XpBefore = c.xpBefore;
        result->LevelAfter = c.levelAfter;
        result->Xp = 100;
        Open(result);
        // Recording stops at the popup, as OK cannot come while it is unanswered. In the row
        // without a level-up the predicate stays false and OK ends the recording.
        const std::vector<Frame> frames = Record([] { return Top<LevelupPopup>() != nullptr; });
        const auto& exp = Parts().userExpProgress->GetParts();
        EXPECT_EQ(exp.name->GetText(), TextManager::Get("ui_result_exp"));
        EXPECT_TRUE(exp.plus->GetGameObject().ActiveSelf());
        EXPECT_EQ(exp.plus->GetText(), "+100");
        // The 100 points are half of a level of 200. From 0.75 that would be 1.25, so the expected
        // end is capped at 1.0; from 0 it is 0.5.
        EXPECT_NEAR(FillTime(frames, &Frame::expFill, c.from, std::min(1.0f, c.from + 0.5f)), c.fillSeconds,
                    1.5 * Frame60);
        if (c.rewards.empty()) {
            // 0 and 100 more of 200.
            EXPECT_EQ(exp.percent->GetText(), "50%");
            EXPECT_TRUE(OkShown());
        } else {
            // One popup, 0.4 s after the bar has stopped at 100%, however far the gain goes.
            ASSERT_NE(Top<LevelupPopup>(), nullptr);
            EXPECT_EQ(exp.percent->GetText(), "100%");
            EXPECT_EQ(Top<LevelupPopup>()->Rewards(), c.rewards);
            EXPECT_EQ(Top<LevelupPopup>()->GetParts().title->GetText(), TextManager::Get("ui_levelup_user"));
            EXPECT_EQ(Top<LevelupPopup>()->From(), c.levelBefore);
            EXPECT_EQ(Top<LevelupPopup>()->To(), c.levelAfter);
            ASSERT_TRUE(Answer<LevelupPopup>("LevelupPlayerDialog", "Ok"));
            ASSERT_TRUE(RunUntilOk());
        }
        Stack().Clear();
        RunFrames(1);
    }
}

// Level 4 has no further level to fill toward, so the step shows the bar as full level and returns
// before the fill, the gain text and the popup. OK must come without any answer from the test.
TEST_F(PuzzleResultScreenTest, APlayerAtTheTopLevelSeesLvMaxWithoutGainOrPopup) {
    auto result = Result();
    result->LevelBefore = 4;
    result->LevelAfter = 4;
    result->XpBefore = 900;
    Open(result);
    ASSERT_TRUE(RunUntilOk());
    const auto& exp = Parts().userExpProgress->GetParts();
    EXPECT_EQ(exp.percent->GetText(), "Lv MAX");
    EXPECT_FALSE(exp.plus->GetGameObject().ActiveSelf());
    EXPECT_FALSE(exp.progress->GetGameObject().ActiveSelf());
}

// Items come in the order they dropped, the treasure box after them and the one present icon last.
TEST_F(PuzzleResultScreenTest, DropsComeInOrderAndThePresentAfterTheTreasure) {
    auto result = Result();
    // Presents are mixed in between the other drops on purpose: the three of them must be passed
    // over in the first pass and share a single icon later.
    result->AddDroppedItem({ItemType::Ruby, 0, 5});
    result->AddDroppedItem({ItemType::Present, 1, 1});
    result->AddDroppedItem({ItemType::Booster, 1, 2});
    result->AddDroppedItem({ItemType::Present, 1, 1});
    result->AddDroppedItem({ItemType::Present, 1, 1});
    result->AddDroppedTreasure({ItemType::Booster, 3, 1});
    result->CharacterAfter = CharacterSaveData(Resident, 1, 2);
    Open(result);
    ASSERT_TRUE(RunUntilTop<TreasureBoxDialog>());
    // While the question is open the row holds the two ordinary drops and the closed box. The
    // presents have their own step after the treasure, so none is shown yet.
    EXPECT_EQ(IconTypes(), (std::vector<ItemType>{ItemType::Ruby, ItemType::Booster, ItemType::Booster}));
    EXPECT_TRUE(Icons()[2]->IsTreasure());
    EXPECT_EQ(Icons()[0]->GetParts().itemIcon->GetParts().count->GetText(),
              TextManager::ReplaceWithKey("ui_item_count", "count", 5));
    // The bar belongs to the present's step, which cannot start before the question is answered.
    EXPECT_FALSE(Parts().friendshipProgress->GetGameObject().ActiveSelf());
    // Declining takes the box out of the row again, so the present lands at index 2, where the box
    // had been.
    ASSERT_TRUE(Answer<TreasureBoxDialog>("TreasureBoxDialog", "Cancel"));
    ASSERT_TRUE(RunUntilOk());
    EXPECT_EQ(IconTypes(), (std::vector<ItemType>{ItemType::Ruby, ItemType::Booster, ItemType::Present}));
    // The one icon stands for three presents but shows no number.
    EXPECT_FALSE(Icons()[2]->GetParts().itemIcon->GetParts().count->GetGameObject().ActiveInHierarchy());
}

// The box opens only after a video that earned its reward; the choice to open counts and is reported
// whatever the video does; an opened treasure is in the save before the sequence goes on.
TEST_F(PuzzleResultScreenTest, TheTreasureOpensOnlyAfterAnEarnedVideo) {
    using Ruby = DroppedRubySave::ModifyItem;
    struct Case {
        const char* name;
        ItemData treasure;
        bool rubyDrops;             // the clear queued a ruby record of 12
        const char* answer;         // the button, or "back"
        // Whether it holds a value says if a video plays at all; the value says if the reward was
        // earned. A failed video is thus `false`, not empty.
        std::optional<bool> video;  // the video's end; none when no video plays
        // The achievement counter expected at the end: 1 for accepting, even when the video fails.
        int openCount;
        // Whether the treasure ends up in the save and its icon stays in the row.
        bool stored;
        std::vector<Ruby> rubies;
        std::vector<DroppedItem> items;
    };
    // A ruby treasure joins the clear's record: 12 and 30 become 42, and the record's treasure
    // group is filled in. Without ruby drops a record of 30 is made instead. A booster goes to the
    // item list and leaves the ruby record at 12 with treasure group 0.
    const Case cases[] = {
        {"declined",
         {ItemType::Ruby, 0, 30},
         true,
         "Cancel",
         std::nullopt,
         0,
         false,
         {Ruby(ClearedAt, 12, DropGroup, 0)},
         {}},
        {"declined by the back key",
         {ItemType::Ruby, 0, 30},
         true,
         "back",
         std::nullopt,
         0,
         false,
         {Ruby(ClearedAt, 12, DropGroup, 0)},
         {}},
        {"accepted, the video failed",
         {ItemType::Ruby, 0, 30},
         true,
         "Ok",
         false,
         1,
         false,
         {Ruby(ClearedAt, 12, DropGroup, 0)},
         {}},
        {"ruby 30 earned",
         {ItemType::Ruby, 0, 30},
         true,
         "Ok",
         true,
         1,
         true,
         {Ruby(ClearedAt, 42, DropGroup, TreasureGroup)},
         {}},
        {"ruby 30 earned without ruby drops",
         {ItemType::Ruby, 0, 30},
         false,
         "Ok",
         true,
         1,
         true,
         {Ruby(ClearedAt, 30, DropGroup, TreasureGroup)},
         {}},
        {"a booster earned",
         {ItemType::Booster, 2, 1},
         true,
         "Ok",
         true,
         1,
         true,
         {Ruby(ClearedAt, 12, DropGroup, 0)},
         {DroppedItem(4, 2, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one user, so records and counter are emptied first; otherwise a treasure
        // stored by one row would show up in the next.
        UserSave& user = User();
        user.DroppedRuby->items.clear();
        user.DroppedItem->Clear();
        user.Achievement->OpenTreasure = 0;
        // Stands for what the clear has queued before the result screen opens. It is saved as
        // well, so that the stored copy starts out equal to the one in memory.
        if (c.rubyDrops) user.DroppedRuby->AddDrop(12, DropGroup, ClearedAt);
        user.Save();
        // Drops the events of earlier rows, as the row below expects exactly one.
        engine::Analytics::Reset();
        auto result = Result();
        // The shown drop and the queued record are separate: this adds only the icon, while the
        // save was filled above.
        if (c.rubyDrops) result->AddDroppedItem({ItemType::Ruby, 0, 12});
        result->AddDroppedTreasure(c.treasure);
        Open(result);
        ASSERT_TRUE(RunUntilTop<TreasureBoxDialog>());
        // Fetched when the screen came, long before the question.
        EXPECT_EQ(movies.Latest()->loads, 1);
        if (std::string(c.answer) == "back") {
            FinishAnimations();
            PressBack();
        } else {
            ASSERT_TRUE(Answer<TreasureBoxDialog>("TreasureBoxDialog", c.answer));
        }
        // Asks whether a video plays, not whether it was earned; the row with the failed video
        // comes in here too.
        if (c.video) {
            ASSERT_TRUE(RunUntil([&] { return movies.Latest()->plays == 1; }, 120));
            // Counted when chosen, before the video ends.
            EXPECT_EQ(Stored().Achievement->OpenTreasure, 1);
            // Half a second without an end from the video. The sequence has to stay in its wait,
            // however long that is.
            RunFrames(30);
            EXPECT_FALSE(OkShown()) << "only the video ends this wait";
            movies.Complete(*c.video);
            if (*c.video) {
                // Stored at once, before the box has finished opening.
                RunFrames(1);
                EXPECT_EQ(Stored().DroppedRuby->items, c.rubies);
            }
        }
        ASSERT_TRUE(RunUntilOk());
        // Declining must not start the video, although it was loaded when the screen opened.
        EXPECT_EQ(movies.Latest()->plays, c.video ? 1 : 0);
        // The player is released once at the end of the treasure step, on the declined path as
        // well as after a video.
        EXPECT_EQ(movies.Latest()->disposes, 1);
        // One event for each box offered, and it tells the choice: true after a failed video as
        // well.
        EXPECT_EQ(TreasureEvents(), std::vector<bool>{c.video.has_value()});
        EXPECT_EQ(user.Achievement->OpenTreasure, c.openCount);
        // The save is checked twice, in memory and as stored, since a change that was never
        // written would pass the first check alone.
        EXPECT_EQ(user.DroppedRuby->items, c.rubies);
        EXPECT_EQ(user.DroppedItem->ItemList, c.items);
        EXPECT_EQ(Stored().DroppedRuby->items, c.rubies);
        EXPECT_EQ(Stored().DroppedItem->ItemList, c.items);
        // An opened box stays in the row; a closed one leaves it.
        const std::vector<DropItemListIcon*> icons = Icons();
        // One icon for the ruby drop if there was one, and one for the box if it was opened. With
        // no ruby drop and an earned video that makes 1.
        ASSERT_EQ(icons.size(), (c.rubyDrops ? 1u : 0u) + (c.stored ? 1u : 0u));
        if (c.stored) {
            EXPECT_TRUE(icons.back()->GetParts().itemIcon->GetGameObject().ActiveSelf());
        }
        Stack().Clear();
        RunFrames(1);
    }
}

// A screen cleared away while its video plays stops there: a late reward stores nothing.
TEST_F(PuzzleResultScreenTest, AScreenGoneDuringTheVideoStoresNothing) {
    auto result = Result();
    result->AddDroppedTreasure({ItemType::Booster, 2, 1});
    Open(result);
    ASSERT_TRUE(Answer<TreasureBoxDialog>("TreasureBoxDialog", "Ok"));
    ASSERT_TRUE(RunUntil([&] { return movies.Latest()->plays == 1; }, 120));
    // Removes the screen while the sequence is suspended in its wait for the video.
    Stack().Clear();
    RunFrames(2);
    // The reward arrives with nobody left to take it. Going on from here would store the booster.
    movies.Complete(true);
    RunFrames(30);
    EXPECT_TRUE(User().DroppedItem->ItemList.empty());
    EXPECT_TRUE(Stored().DroppedItem->ItemList.empty());
    // The choice is reported after the box has opened or closed, a point the stopped sequence does
    // not reach.
    EXPECT_TRUE(TreasureEvents().empty());
}

// With no treasure the step returns at once. The video has been loaded for the screen all the
// same, but it is neither played nor disposed by that step.
TEST_F(PuzzleResultScreenTest, AGameWithoutTreasureNeverAsksAboutTheBox) {
    Open(Result());
    bool asked = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Looked at in every frame and remembered, so that a question which came and went
            // between two checks would still be noticed.
            asked = asked || Top<TreasureBoxDialog>() != nullptr;
            return OkShown();
        },
        1200));
    EXPECT_FALSE(asked);
    EXPECT_TRUE(TreasureEvents().empty());
    EXPECT_EQ(movies.Latest()->plays, 0);
    EXPECT_EQ(movies.Latest()->disposes, 0);
    EXPECT_TRUE(User().DroppedRuby->items.empty());
    EXPECT_TRUE(User().DroppedItem->ItemList.empty());
}

// The treasure question answers Cancel to its button and to the back key, and keeps its first answer.
TEST_F(PuzzleResultScreenTest, TheBoxQuestionKeepsItsFirstAnswer) {
    struct Case {
        const char* name;
        // Made one after the other with no frames between them, so a second press meets a dialog
        // that has been answered but has not yet gone.
        std::vector<std::string> presses;  // buttons, or "back"
        UIDialogResult answer;
    };
    const Case cases[] = {
        {"ok", {"Ok"}, UIDialogResult::Ok},
        {"cancel", {"Cancel"}, UIDialogResult::Cancel},
        {"back", {"back"}, UIDialogResult::Cancel},
        {"ok, then back", {"Ok", "back"}, UIDialogResult::Ok},
        {"back, then ok", {"back", "Ok"}, UIDialogResult::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The question is asked here without the result screen. The call itself puts the dialog on
        // the stack: it is on top before another frame has run.
        engine::Task<UIDialogResult> answer = TreasureBoxDialog::ShowAsync();
        ASSERT_NE(Top<TreasureBoxDialog>(), nullptr);
        EXPECT_EQ(Top<TreasureBoxDialog>()->GetParts().frontCanvas->SortingLayerName(), "UI");
        FinishAnimations();
        for (const std::string& press : c.presses) {
            if (press == "back") {
                PressBack();
            } else {
                // A later press may find the dialog already on its way out.
                (void)_input.ClickButton(ButtonPath("TreasureBoxDialog", press));
            }
        }
        // The answer is delivered with the dialog already off the stack, which also lets the next
        // row start clean.
        ASSERT_TRUE(RunUntil([&] { return answer.IsCompleted(); }, 240));
        EXPECT_EQ(answer.Result(), c.answer);
        EXPECT_TRUE(Stack().Empty());
    }
}

// The present flies to the friendship bar, which fills against the resident's level before the clear;
// a new friendship level opens the resident's popup with that level's rewards only.
TEST_F(PuzzleResultScreenTest, ThePresentFillsTheFriendshipBarAndALevelUpOpensTheResidentsPopup) {
    auto result = Result();
    result->AddDroppedItem({ItemType::Present, 1, 1});
    // Level 1 with 2 presents stands at half of the bar. The third present fills it and brings
    // level 2, hence the values 0.5 and 1.0 below.
    result->TargetCharacter = CharacterSaveData(Resident, 1, 2);
    result->CharacterAfter = CharacterSaveData(Resident, 2, 3);
    Open(result);
    const auto& parts = Parts();
    std::vector<float> fills;
    // Collects every value the bar takes. The first comes from setting it before its fade, the
    // last from the end of the fill.
    engine::Subscription watch =
        parts.friendshipProgress->OnValueChanged().Subscribe([&](float rate) { fills.push_back(rate); });
    ASSERT_TRUE(RunUntilTop<LevelupPopup>());
    ASSERT_FALSE(fills.empty());
    EXPECT_FLOAT_EQ(fills.front(), 0.5f);
    EXPECT_FLOAT_EQ(fills.back(), 1.0f);
    // The flight is over by the time the popup comes: the moving effect is switched off and the
    // one at the bar is on.
    EXPECT_TRUE(parts.presentEffectFinish->ActiveSelf());
    EXPECT_FALSE(parts.presentEffect->ActiveSelf());
    // The text gives the presents added by this game, 3 - 2 = 1, not the total.
    EXPECT_EQ(parts.friendshipText->GetGameObject().GetComponent<engine::Text>()->GetText(),
              TextManager::ReplaceWithKey("ui_result_friendship", "count", 1));
    EXPECT_FLOAT_EQ(parts.friendCanvasGroup->Alpha(), 1.0f);
    LevelupPopup& popup = *Top<LevelupPopup>();
    EXPECT_EQ(popup.GetParts().title->GetText(), TextManager::Get("ui_levelup_friendship"));
    EXPECT_EQ(popup.From(), 1);
    EXPECT_EQ(popup.To(), 2);
    // The rewards of level 2 alone; those of level 1 were given earlier and must not be listed
    // again.
    EXPECT_EQ(popup.Rewards(),
              (std::vector<LevelupRewardData>{{RewardType::GetItem, {ItemType::Booster, 2, 2}}}));
    ASSERT_TRUE(Answer<LevelupPopup>("LevelupCharacterDialog", "Ok"));
    ASSERT_TRUE(RunUntilOk());
}

// The tutorial's words about the present, each awaited until the player has answered it: they record
// the texts they were given and stay up until the test answers.
class AwaitedPresentWords final : public puzzle::ITutorialPresent {
public:
    engine::Task<UIDialogResult> ShowAsync(std::string body, std::string ok) override {
        texts.emplace_back(std::move(body), std::move(ok));
        // A fresh source for each text. With a shared one the answer to the first text would
        // complete the second at once, and nothing would show that the sequence waits.
        answer = engine::CompletionSource<UIDialogResult>();
        co_return co_await answer.AsTask();
    }
    // True between a call and its answer. Before the first call there is no text, so it is false
    // then too.
    bool Showing() const { return !texts.empty() && !answer.AsTask().IsCompleted(); }

    std::vector<std::pair<std::string, std::string>> texts;
    // Replaced by each call, so an answer has to be set while its own text is showing.
    engine::CompletionSource<UIDialogResult> answer;
};

// The tutorial's two texts about the present come only when a present dropped, one after the other.
TEST_F(PuzzleResultScreenTest, TheTutorialTextsComeWithThePresentOnly) {
    for (bool present : {true, false}) {
        SCOPED_TRACE(present ? "a present" : "no present");
        // Lives for one row only; the service is reset at the end of the row, before this object
        // goes.
        AwaitedPresentWords words;
        puzzle::PuzzleServices::TutorialPresent.Set(words);
        auto result = Result();
        result->ShowPresentTutorial = true;
        if (present) {
            result->AddDroppedItem({ItemType::Present, 1, 1});
            result->CharacterAfter = CharacterSaveData(Resident, 1, 2);
        }
        Open(result);
        // Runs no round at all in the row without a present, where a single text would already be
        // wrong.
        for (std::size_t i = 0; i < 2 && present; ++i) {
            ASSERT_TRUE(RunUntil([&] { return words.texts.size() == i + 1 && words.Showing(); }, 600));
            RunFrames(10);
            // Ten frames later there is still just the one text, so the second was not asked for
            // early.
            EXPECT_EQ(words.texts.size(), i + 1) << "the next words wait for the answer";
            EXPECT_FALSE(Parts().friendshipProgress->GetGameObject().ActiveSelf());
            // The second text is answered with Cancel to show that the answer's value does not
            // matter: the sequence goes on after either.
            words.answer.TrySetResult(i == 0 ? UIDialogResult::Ok : UIDialogResult::Cancel);
        }
        ASSERT_TRUE(RunUntilOk());
        if (present) {
            EXPECT_EQ(
                words.texts,
                (std::vector<std::pair<std::string, std::string>>{
                    {TextManager::Get("tutorual_result_1_body"), TextManager::Get("tutorual_result_1_ok")},
                    {TextManager::Get("tutorual_result_2_body"), TextManager::Get("tutorual_result_2_ok")}}));
        } else {
            EXPECT_TRUE(words.texts.empty());
        }
        // The bar stays on the screen after its step, so it can still be checked once OK is there.
        EXPECT_EQ(Parts().friendshipProgress->GetGameObject().ActiveSelf(), present);
        EXPECT_EQ(Icons().size(), present ? 1u : 0u);
        Stack().Clear();
        RunFrames(1);
        puzzle::PuzzleServices::TutorialPresent.Reset();
    }
}

// Before OK shows the back key does nothing; after, it is OK: the way back to the town.
TEST_F(PuzzleResultScreenTest, TheBackKeyIsOkOnceOkShows) {
    Open(Result());
    // Half a second in, the sequence is still at its first bars and the OK button's object is
    // inactive, so the key finds nothing to press.
    RunFrames(30);
    PressBack();
    RunFrames(5);
    EXPECT_FALSE(IsTransitioning());
    EXPECT_NE(Top<PuzzleResultPresenter>(), nullptr);
    ASSERT_TRUE(RunUntilOk());
    PressBack();
    // The key acts as a click on OK and starts the scene change within the same call, with no
    // frame in between.
    EXPECT_TRUE(IsTransitioning());
    ASSERT_TRUE(FinishChange());
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_TRUE(Stack().Empty());
}

// The button itself must lead the same way as the back key in the test above, and the scene change
// must leave no screen on the stack.
TEST_F(PuzzleResultScreenTest, OkReturnsToTheTown) {
    Open(Result());
    ASSERT_TRUE(RunUntilOk());
    ASSERT_TRUE(_input.ClickButton(ButtonPath("PuzzleResult", "Ok")));
    ASSERT_TRUE(FinishChange());
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_TRUE(Stack().Empty());
}

// No result holds the player on the screen: a resident already at the top friendship level, a missing
// next stage, an error inside the sequence all end with OK shown.
TEST_F(PuzzleResultScreenTest, EveryResultEndsWithOk) {
    struct Case {
        const char* name;
        std::function<void(PuzzleResult&)> change;
        // Swaps master tables for this row alone; null keeps the fixture's.
        std::function<void()> tables;
    };
    // In the second row levels 2 and 3 both ask for 3 presents, so the distance between them is 3
    // - 3 = 0 and there is no share to work out. In the third the spot's level rises, but without
    // a next stage the step returns before its popup. In the last the rewards are worked out
    // before the popup opens, so an error there means no popup.
    const Case cases[] = {
        {"the resident at the top friendship level",
         [](PuzzleResult& r) {
             r.AddDroppedItem({ItemType::Present, 1, 1});
             r.TargetCharacter = CharacterSaveData(Resident, 3, 6);
             r.CharacterAfter = CharacterSaveData(Resident, 3, 7);
         },
         nullptr},
        {"a next level that needs no more presents",
         [](PuzzleResult& r) {
             r.AddDroppedItem({ItemType::Present, 1, 1});
             r.TargetCharacter = CharacterSaveData(Resident, 2, 3);
             r.CharacterAfter = CharacterSaveData(Resident, 2, 4);
         },
         [] {
             using masterdata::testing::CharacterLevelRow;
             playerdata_testing::Master().CharacterLevel = playerdata_testing::Table<CharacterLevelMaster>({
                 CharacterLevelRow{.id = 1, .level = 1, .friendship_count = 1},
                 CharacterLevelRow{.id = 2, .level = 2, .friendship_count = 3},
                 CharacterLevelRow{.id = 3, .level = 3, .friendship_count = 3},
             });
         }},
        {"a next stage without its row",
         [](PuzzleResult& r) {
             r.StageId = 502;
             r.SpotLevelBefore = 2;
             r.SpotLevelAfter = 3;
         },
         nullptr},
        {"a stage without its row", [](PuzzleResult& r) { r.StageId = 999; }, nullptr},
        {"a player level-up without the setting row", [](PuzzleResult& r) { r.LevelAfter = 3; },
         [] { playerdata_testing::Master().Setting = playerdata_testing::Table<SettingMaster>({}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = Result();
        c.change(*result);
        if (c.tables) c.tables();
        Open(result);
        // Nothing here answers a popup, so a row that opened one would never get to OK.
        ASSERT_TRUE(RunUntilOk());
        EXPECT_EQ(Top<LevelupPopup>(), nullptr);
        // A resident without a level to fill toward shows a full bar.
        if (!result->DroppedItems().empty()) {
            EXPECT_FLOAT_EQ(FriendshipFill(), 1.0f);
        }
        // Puts back the tables a row has replaced before the town is entered and the next row
        // begins.
        InstallTables();
        ASSERT_TRUE(_input.ClickButton(ButtonPath("PuzzleResult", "Ok")));
        ASSERT_TRUE(FinishChange());
        EXPECT_EQ(ActiveScene(), "Home");
    }
}

}  // namespace
