/*
 * Tests the tutorial model from outside, with a rule, windows and stage-play service that the
 * tests control. Build makes a game and subscribes to its events before Init, so that what Init
 * sends is recorded too; Play adds the fake rule and starts the game. Tap and Seconds then stand
 * for the player and the frames, and the tests compare the model's state with the records in
 * events, dialogs and rule. These records live as long as the fixture, so a test that builds
 * several games clears those it compares between them.
 */
#include "tutorial/puzzle/TutorialPuzzleModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/PersistentData.h"
#include "masterdata/MasterData.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/progression/CharacterSave.h"
#include "playerdata/testing/GameFixture.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/StagePrefab.h"
#include "tutorial/puzzle/TutorialPuzzleRule1.h"
#include "tutorial/testing/TutorialTables.h"

namespace {

// A rule whose every answer the test sets, and which records what the game told it.
struct FakeRule final : TutorialPuzzleRule {
    // By default taps count and everything else is off, so each test switches on just what it is
    // about. The model asks again at each use, so changing a field in the middle of a game takes
    // effect at once, except for the two stock counts, which InitRule copies.
    bool touch = true;
    std::int32_t hintCount = 0;
    std::int32_t extendTimeCount = 0;
    bool enableHint = false;
    bool enableExtendTime = false;
    std::int32_t hintItemIndex = 0;
    bool pause = false;
    bool timeLimit = false;
    bool hideTime = false;
    bool helper = false;
    bool drop = false;
    bool present = false;
    int started = 0;
    int boostersUsed = 0;
    // The ids the model asked about, in order. A tap that hits no target on show leaves no entry,
    // which lets a test tell a miss from a refusal.
    std::vector<std::int32_t> asked;

    void OnStart() override { ++started; }
    bool OnTouchedItem(std::int32_t itemId) override {
        asked.push_back(itemId);
        return touch;
    }
    void OnUseBooster() override { ++boostersUsed; }
    std::int32_t HintCount() const override { return hintCount; }
    std::int32_t ExtendTimeCount() const override { return extendTimeCount; }
    bool EnableBoosterExtendTime() const override { return enableExtendTime; }
    bool EnableBoosterHint() const override { return enableHint; }
    std::int32_t HintItemIndex() const override { return hintItemIndex; }
    bool EnablePause() const override { return pause; }
    bool HasTimeLimit() const override { return timeLimit; }
    bool HideTime() const override { return hideTime; }
    bool EnableHelper() const override { return helper; }
    bool EnableDrop() const override { return drop; }
    bool ShowPresentTutorial() const override { return present; }
    // Raises the notification the model subscribed to in InitRule, as a real rule does when what
    // it allows changes.
    void Changed() { NotifyUpdateState(); }
};

// The puzzle's windows as the game asks for them; each answer is the test's to give.
struct RecordedDialogs final : puzzle::IPuzzleDialogs {
    std::vector<std::string> opened;
    std::int32_t timeUpExtendCount = 0;
    // The answers are stored and not called, so a test can look at the game while a window is open
    // and reply when it chooses.
    std::function<void(UIDialogResult)> timeUpAnswer;
    std::function<void(bool)> pauseAnswer;
    std::shared_ptr<PuzzleResult> result;

    void OpenModeIntroduction(const std::string&, const std::vector<std::string>&,
                              std::function<void(UIDialogResult)>) override {
        opened.push_back("mode");
    }
    void OpenPauseWindow(std::function<void(bool)> onResume) override {
        opened.push_back("pause");
        pauseAnswer = std::move(onResume);
    }
    // The answer callback is dropped, so a game that reaches this window stays paused.
    void OpenGiveUpDialog(const std::vector<ItemData>&, std::int32_t,
                          std::function<void(UIDialogResult)>) override {
        opened.push_back("give up");
    }
    void OpenTimeUpDialog(const std::vector<ItemData>&, std::int32_t extendTimeCount, std::int32_t,
                          std::function<void(UIDialogResult)> onAnswer) override {
        opened.push_back("time up");
        timeUpExtendCount = extendTimeCount;
        timeUpAnswer = std::move(onAnswer);
    }
    void OpenResult(std::shared_ptr<PuzzleResult> shown) override {
        opened.push_back("result");
        result = std::move(shown);
    }
};

struct RecordedStagePlay final : puzzle::IStagePlayEvents {
    int sent = 0;
    void StagePlayEvent(std::int32_t, std::int32_t, std::int32_t, bool, std::int32_t, std::int32_t,
                        std::int32_t, std::int32_t) override {
        ++sent;
    }
};

// What the game told the view.
struct Events {
    std::vector<std::int32_t> missTaps;
    std::vector<PuzzleFoundEvent> found;
    std::vector<std::int32_t> times;
    std::vector<BoosterInfo> boosters;
    std::vector<std::int32_t> hints;
    std::vector<std::int32_t> finishedHints;
    std::vector<std::int32_t> helpers;
    std::vector<std::int32_t> extended;
    std::vector<bool> pauses;
    int hideTime = 0;
    int timeUps = 0;
    int restarts = 0;

    // Searches from the newest entry back, since the model sends an update for each change and the
    // tests want the latest one. A type that was never sent gives a default BoosterInfo.
    BoosterInfo Last(BoosterType type) const {
        for (auto it = boosters.rbegin(); it != boosters.rend(); ++it)
            if (it->Type == type) return *it;
        return {};
    }
};

// A quarter second is exact in binary and a whole 250 ms, so sums of steps hit limits such as 20 s
// or 90 s without rounding error.
constexpr float Step = 0.25f;

class TutorialPuzzleModelTest : public playerdata_testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        tutorial::testing::TutorialTables::Install();
        User().Initialize();
        puzzle::PuzzleServices::Dialogs.Set(dialogs);
        puzzle::PuzzleServices::StagePlay.Set(stagePlay);
    }
    // The model goes first, while the services, the engine and the fake rule it is subscribed to
    // still exist. The slots are reset because they would otherwise keep pointing at this
    // fixture's members.
    void TearDown() override {
        model.reset();
        puzzle::PuzzleServices::Slots().Reset();
        GameFixture::TearDown();
    }

    // The stage entry as the scene change makes it from the stage's row, on the row's first level.
    static TransitionParameter::Stage Stage(std::int32_t stageId) {
        // A stage without a row still gets an entry, with no targets and no time.
        const auto row = Tarka::Setting::MasterData::Instance().Master().SpotStage->ByID(stageId);
        return {.Id = stageId,
                .LevelId = row ? row->file_ids.front() : 1,
                .BackGroundId = 1,
                .PuzzleTargetCount = row ? row->target_count : 0,
                .PuzzleLimitTime = row ? row->limit_time : 0,
                .ModeType = PuzzleModeType::Word};
    }

    // A new game of the stage, set up and listened to as the scene does, before its rule.
    TutorialPuzzleModel& Build(const TransitionParameter::Stage& stage) {
        model = std::make_unique<TutorialPuzzleModel>();
        model->PuzzleParameter = stage;
        PuzzleEventProperty& p = model->EventProperty();
        subscriptions.push_back(
            p.OnMissTap().Subscribe([this](std::int32_t s) { events.missTaps.push_back(s); }));
        subscriptions.push_back(
            p.OnFoundItem().Subscribe([this](const PuzzleFoundEvent& e) { events.found.push_back(e); }));
        subscriptions.push_back(
            p.OnTimeUpdate().Subscribe([this](std::int32_t s) { events.times.push_back(s); }));
        subscriptions.push_back(
            p.OnUpdateBooster().Subscribe([this](const BoosterInfo& b) { events.boosters.push_back(b); }));
        subscriptions.push_back(
            p.OnStartHint().Subscribe([this](std::int32_t id) { events.hints.push_back(id); }));
        subscriptions.push_back(
            p.OnFinishHint().Subscribe([this](std::int32_t id) { events.finishedHints.push_back(id); }));
        subscriptions.push_back(
            p.OnStartTutorialHelper().Subscribe([this](std::int32_t id) { events.helpers.push_back(id); }));
        subscriptions.push_back(
            p.OnExtendTime().Subscribe([this](std::int32_t s) { events.extended.push_back(s); }));
        subscriptions.push_back(
            p.OnPause().Subscribe([this](bool paused) { events.pauses.push_back(paused); }));
        subscriptions.push_back(p.OnHideTime().Subscribe([this] { ++events.hideTime; }));
        subscriptions.push_back(p.OnTimeUp().Subscribe([this] { ++events.timeUps; }));
        subscriptions.push_back(p.OnRestart().Subscribe([this] { ++events.restarts; }));
        model->Init();
        return *model;
    }
    // Set up with the fake rule and started.
    TutorialPuzzleModel& Play(std::int32_t stageId) {
        Build(Stage(stageId));
        model->InitRule(&rule);
        model->StartGame();
        return *model;
    }
    void Tap(std::vector<std::int32_t> hits) {
        PuzzleTouchData tap;
        tap.HitItems = std::move(hits);
        model->TouchScreen(tap);
    }
    // Runs whole steps until the time is reached: 1 s makes four updates, and a length between two
    // steps is rounded up.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += Step) model->UpdateModel(Step);
    }

    // Members are destroyed in reverse order, so the rule, the windows and the event record
    // outlive the subscriptions and the model that use them.
    FakeRule rule;
    RecordedDialogs dialogs;
    RecordedStagePlay stagePlay;
    Events events;
    std::vector<engine::Subscription> subscriptions;
    std::unique_ptr<TutorialPuzzleModel> model;
};

TEST_F(TutorialPuzzleModelTest, TheTargetsAreTheLevelsInItsOrderWithoutWordlessItemsFourOnShow) {
    int announced = 0;
    auto& game = Build(Stage(2));
    subscriptions.push_back(game.OnInit().Subscribe([&](puzzle::ITutorialPuzzle*) { ++announced; }));
    EXPECT_EQ(game.State(), PuzzleGameState::NotStart);
    EXPECT_EQ(game.TargetCount(), 10);
    // Four targets are on show and six wait, which makes the ten of the target count.
    EXPECT_EQ(game.SubjectList(), (std::vector<std::int32_t>{1, 2, 3, 4}));
    // Item 9 has no word; the level's order is kept.
    EXPECT_EQ(game.TargetModel().RemainingList(), (std::vector<std::int32_t>{5, 6, 7, 8, 10, 11}));
    // Init sends the clock once, with the stage's full limit of 180 s.
    EXPECT_EQ(events.times, std::vector<std::int32_t>{180});
    EXPECT_TRUE(game.PuzzleAssetBundle().BackgroundPrefab());

    // A stage without its row is not built.
    auto& missing = Build({.Id = 99, .LevelId = 1, .BackGroundId = 1, .PuzzleTargetCount = 3});
    subscriptions.push_back(missing.OnInit().Subscribe([&](puzzle::ITutorialPuzzle*) { ++announced; }));
    EXPECT_EQ(missing.State(), PuzzleGameState::UnInitialized);
    EXPECT_EQ(announced, 0);
}

TEST_F(TutorialPuzzleModelTest, TheRuleGivesTheBoosterStockAndMayHideTheClock) {
    rule.hintCount = 1;
    rule.extendTimeCount = 2;
    rule.hideTime = true;
    Play(1);
    EXPECT_EQ(rule.started, 1);
    EXPECT_EQ(events.hideTime, 1);
    ASSERT_EQ(events.boosters.size(), 2u);
    // The button is enabled although the fake rule forbids hints: the flag tells only that no hint
    // or glow is running, and the rule's permission is checked when the booster is used.
    EXPECT_EQ(events.Last(BoosterType::Hint), (BoosterInfo{BoosterType::Hint, 1, true, 0}));
    EXPECT_EQ(events.Last(BoosterType::ExtendTime), (BoosterInfo{BoosterType::ExtendTime, 2, true, 0}));
    // A change of what the rule allows re-sends both.
    rule.Changed();
    EXPECT_EQ(events.boosters.size(), 4u);
}

// Each case plays 30 s. With a limit of 20 s the clock reaches 0 and stays there, as a lost game
// no longer updates its time, and the single time-up event shows that later frames do not lose
// again.
TEST_F(TutorialPuzzleModelTest, TheClockRunsAndRunsOutOnlyWithATimeLimit) {
    struct Case {
        bool timeLimit;
        std::int32_t limit;
        std::int32_t remainingAfter30;
        int timeUps;
    };
    // A clock that stands never runs out, even one that starts at 0.
    for (const Case& c : {Case{false, 20, 20, 0}, Case{true, 20, 0, 1}, Case{false, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.timeLimit << " " << c.limit);
        rule.timeLimit = c.timeLimit;
        dialogs.opened.clear();
        // The listeners of each new game write to this same record, so the counts of the case
        // before must go.
        events = {};
        rule.extendTimeCount = 1;
        TransitionParameter::Stage stage = Stage(3);
        stage.PuzzleLimitTime = c.limit;
        auto& game = Build(stage);
        game.InitRule(&rule);
        game.StartGame();
        Seconds(30);
        EXPECT_EQ(game.Timer().RemainingSec(), c.remainingAfter30);
        EXPECT_EQ(events.timeUps, c.timeUps);
        EXPECT_EQ(game.State(), c.timeUps ? PuzzleGameState::Lose : PuzzleGameState::Playing);
        EXPECT_EQ(dialogs.opened,
                  c.timeUps ? std::vector<std::string>{"time up"} : std::vector<std::string>{});
    }
    // The dialog offers the stage's own extend-time stock.
    EXPECT_EQ(dialogs.timeUpExtendCount, 1);
}

TEST_F(TutorialPuzzleModelTest, AMissCostsNoTimeAndARefusedTapHasNoEffectAtAll) {
    rule.timeLimit = true;
    rule.touch = false;
    auto& game = Play(1);
    // A second of play moves the clock off its start, and Tap itself runs no frame, so any change
    // seen below would come from a tap.
    Seconds(1);
    const std::int32_t before = game.Timer().RemainingMilliSec();

    Tap({1});
    EXPECT_EQ(rule.asked, std::vector<std::int32_t>{1});
    EXPECT_TRUE(events.found.empty());
    EXPECT_TRUE(events.missTaps.empty());
    // The stage has three targets for four slots, so the last one holds 0. Item 1 is still listed
    // because the refusal came before it was taken.
    EXPECT_EQ(game.SubjectList(), (std::vector<std::int32_t>{1, 2, 3, 0}));

    // Nothing under the finger, or only what is not on show: the miss effect, no penalty.
    Tap({});
    Tap({5});
    EXPECT_EQ(events.missTaps, (std::vector<std::int32_t>{0, 0}));
    // The rule was not asked again: a miss ends before the model turns to it.
    EXPECT_EQ(rule.asked.size(), 1u);
    EXPECT_EQ(game.Timer().RemainingMilliSec(), before);

    // The first item on show under the finger is the one asked about and found.
    rule.touch = true;
    Tap({7, 2, 1});
    // Item 7 is not on show and is passed over, so item 2 in slot 1 is found and item 1 is left
    // alone. No target waits behind the three on show, so the emptied slot gets 0.
    ASSERT_EQ(events.found.size(), 1u);
    EXPECT_EQ(events.found[0].FoundItemId, 2);
    EXPECT_EQ(events.found[0].SubjectIndex, 1);
    EXPECT_EQ(events.found[0].NewItemId, 0);
    EXPECT_EQ(events.found[0].Progress, 1);
}

TEST_F(TutorialPuzzleModelTest, FindsDropOnlyWhileTheRuleSaysSoEachRowOnceAndNoTreasure) {
    auto& game = Play(1);
    // With drops off the box is not drawn from, so its rows are still there for the next find.
    Tap({1});
    rule.drop = true;
    Tap({2});
    // The second find took both rows and the box does not refill, so this one brings nothing even
    // though drops are still allowed.
    Tap({3});
    ASSERT_EQ(events.found.size(), 3u);
    EXPECT_TRUE(events.found[0].DroppedItems.empty());
    // In the drop table's draw order, its last row first.
    const std::vector<ItemData> both{ItemData(ItemType::Material, 101, 1), ItemData(ItemType::Ruby, 0, 5)};
    EXPECT_EQ(events.found[1].DroppedItems, both);
    EXPECT_TRUE(events.found[2].DroppedItems.empty());
    // The result gathers the drops of the whole game, while each found event carries only its own.
    EXPECT_EQ(game.Result()->DroppedItems(), both);
    // The stage's treasure rate is 1000 per mille.
    EXPECT_TRUE(game.Result()->DroppedTreasures().empty());
    for (const auto& found : events.found) EXPECT_FALSE(found.isTreasureDropped);
}

TEST_F(TutorialPuzzleModelTest, AfterNinetySecondsOfHelperTimeEveryTargetOnShowWithoutAHintGlows) {
    struct Case {
        std::int32_t stage;
        // Seconds into the game when a hint on slot 2 is used; negative for none.
        float hintAt;
        std::vector<std::int32_t> glows;
    };
    const Case cases[] = {
        {1, -1, {1, 2, 3}},  // slot 3 is empty
        {2, 89, {1, 2, 4}},  // item 3 has its hint still running
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        events = {};
        // Both cases share this rule. The first glows reset its help timer and it then stood
        // still, so the second case counts from 0 as well.
        rule.helper = true;
        rule.hintCount = 1;
        rule.enableHint = true;
        rule.hintItemIndex = 2;
        auto& game = Play(c.stage);
        if (c.hintAt >= 0) {
            Seconds(c.hintAt);
            game.UseBooster(BoosterType::Hint);
            EXPECT_EQ(events.hints, std::vector<std::int32_t>{3});
            // Stops one step short of 90 s, so that the single update below is the one that brings
            // the glows.
            Seconds(90 - c.hintAt - Step);
        } else {
            Seconds(90 - Step);
        }
        EXPECT_TRUE(events.helpers.empty());
        game.UpdateModel(Step);
        EXPECT_EQ(events.helpers, c.glows);
        EXPECT_EQ(game.Rule()->HelpTimer(), 0);
        for (const auto& glow : game.ActiveHints())
            if (glow.Id() != 3 || c.hintAt < 0) {
                EXPECT_EQ(glow.RemainingTime(), 90000);
            }

        // While a glow runs the hint button waits and a click on it does nothing.
        EXPECT_FALSE(events.Last(BoosterType::Hint).Enable);
        const std::int32_t stock = game.HintCount();
        const auto hints = events.hints;
        // The rule still allows hints here, so it is the running glows alone that stop this use.
        // Neither the stock nor the events may change.
        game.UseBooster(BoosterType::Hint);
        EXPECT_EQ(game.HintCount(), stock);
        EXPECT_EQ(events.hints, hints);

        // Once the last glow has ended it works again.
        rule.helper = false;
        Seconds(90 - Step);
        // In the second case the hint on item 3 ended long before this, but the glows still
        // running keep the button blocked.
        EXPECT_FALSE(events.Last(BoosterType::Hint).Enable);
        game.UpdateModel(Step);
        EXPECT_TRUE(game.ActiveHints().empty());
        EXPECT_EQ(events.Last(BoosterType::Hint), (BoosterInfo{BoosterType::Hint, stock, true, 0}));
    }
}

TEST_F(TutorialPuzzleModelTest, WithoutHelperTimeNothingGlows) {
    auto& game = Play(2);
    // This is more than two help periods of 90 s; the timer stays at 0 because the model does not
    // pass time to a rule without helper time.
    Seconds(200);
    EXPECT_TRUE(events.helpers.empty());
    EXPECT_EQ(game.Rule()->HelpTimer(), 0);
}

TEST_F(TutorialPuzzleModelTest, BoostersAreTheStagesOwnAndThePlayersAreNeverTouched) {
    // The player owns seven of each, a number unlike the stage's stock of one, so a use taken from
    // the wrong place would show at the end.
    User().AddItem(ItemType::Booster, static_cast<std::int32_t>(BoosterType::Hint), 7);
    User().AddItem(ItemType::Booster, static_cast<std::int32_t>(BoosterType::ExtendTime), 7);
    rule.hintCount = 1;
    rule.extendTimeCount = 1;
    rule.hintItemIndex = 1;
    rule.timeLimit = true;
    auto& game = Play(2);

    // Not allowed by the rule: nothing at all.
    game.UseBooster(BoosterType::Hint);
    game.UseBooster(BoosterType::ExtendTime);
    EXPECT_EQ(rule.boostersUsed, 0);
    // These two are the updates InitRule sent; the refused uses added none.
    EXPECT_EQ(events.boosters.size(), 2u);

    rule.enableHint = true;
    game.UseBooster(BoosterType::Hint);
    EXPECT_EQ(events.hints, std::vector<std::int32_t>{2});
    ASSERT_EQ(game.ActiveHints().size(), 1u);
    // The rule names slot 1, which holds item 2. The hint runs 5000 ms, which the update shows as
    // 5 s, and the button is blocked until it ends.
    EXPECT_EQ(game.ActiveHints()[0].Id(), 2);
    EXPECT_EQ(game.ActiveHints()[0].Index(), 1);
    EXPECT_EQ(game.ActiveHints()[0].RemainingTime(), 5000);
    EXPECT_EQ(events.Last(BoosterType::Hint), (BoosterInfo{BoosterType::Hint, 0, false, 5}));

    // The stock is not checked: a second extend-time use at 0 still adds the time.
    rule.enableExtendTime = true;
    game.UseBooster(BoosterType::ExtendTime);
    game.UseBooster(BoosterType::ExtendTime);
    EXPECT_EQ(events.extended, (std::vector<std::int32_t>{30, 30}));
    // No frame has run, so the clock is the full 180 s plus two extensions of 30 s, while the
    // stock went from 1 to 0 to -1.
    EXPECT_EQ(game.Timer().RemainingSec(), 240);
    EXPECT_EQ(events.Last(BoosterType::ExtendTime), (BoosterInfo{BoosterType::ExtendTime, -1, true, 0}));
    EXPECT_EQ(game.ExtendTimeCount(), -1);
    EXPECT_EQ(rule.boostersUsed, 3);

    EXPECT_EQ(User().GetBoosterCount(BoosterType::Hint), 7);
    EXPECT_EQ(User().GetBoosterCount(BoosterType::ExtendTime), 7);
}

TEST_F(TutorialPuzzleModelTest, BoostersWorkOnlyInPlay) {
    rule.hintCount = 1;
    rule.enableHint = true;
    rule.pause = true;
    auto& game = Build(Stage(2));
    game.InitRule(&rule);
    // The game is not started yet here, and the second use below finds it paused. The rule allows
    // hints both times, so only the state can refuse them.
    game.UseBooster(BoosterType::Hint);
    game.StartGame();
    game.Pause();
    game.UseBooster(BoosterType::Hint);
    EXPECT_TRUE(events.hints.empty());
    EXPECT_EQ(game.HintCount(), 1);
}

TEST_F(TutorialPuzzleModelTest, TheWinWaitsThenOpensTheResultAndNothingIsSaved) {
    // Saving first gives the file a known content to compare with after the win. The resident is
    // cloned because the live record could change under a reference.
    ASSERT_TRUE(User().Save());
    const auto saved = engine::PersistentData::Read("us.pbs");
    ASSERT_TRUE(saved.status);
    const CharacterSaveData resident = User().Character->GetCharacter(1).Clone();

    rule.present = true;
    rule.drop = true;
    auto& game = Play(1);
    Tap({1});
    Tap({2});
    Tap({3});
    // The taps alone do not win; the next update sees that no target is left and starts the wait.
    game.UpdateModel(Step);
    EXPECT_EQ(game.State(), PuzzleGameState::WinWaitUntilEndAnimation);
    // Six steps reach 1.5 s of the 1.8 s wait, so no result is open yet. The two steps below bring
    // it to 2 s, past the end.
    Seconds(1.5f);
    EXPECT_TRUE(dialogs.opened.empty());
    Seconds(0.5f);
    EXPECT_EQ(game.State(), PuzzleGameState::Win);
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{"result"});
    EXPECT_EQ(stagePlay.sent, 0);

    const PuzzleResult& result = *dialogs.result;
    // The window gets the very object the model holds, not a copy.
    EXPECT_EQ(&result, game.Result().get());
    EXPECT_EQ(result.SpotLevelAfter, 1);
    EXPECT_EQ(result.LevelAfter, 1);
    EXPECT_TRUE(result.ShowPresentTutorial);
    EXPECT_GT(result.ClearedAt, 0);
    // The present is added to the clone in the result only, so the player's own resident must
    // still equal the copy taken before the game.
    EXPECT_EQ(result.CharacterAfter.PresentCount(), resident.PresentCount() + 1);
    EXPECT_EQ(User().Character->GetCharacter(1), resident);
    EXPECT_EQ(engine::PersistentData::Read("us.pbs").data, saved.data);
}

TEST_F(TutorialPuzzleModelTest, PauseOpensOnlyInPlayWhileTheRuleAllowsIt) {
    auto& game = Build(Stage(1));
    rule.pause = true;
    game.InitRule(&rule);
    game.Pause();  // before the start
    game.StartGame();
    rule.pause = false;
    // This time the game is in play and the rule is what refuses; the call before the start failed
    // on the state alone.
    game.Pause();
    EXPECT_TRUE(dialogs.opened.empty());
    EXPECT_EQ(game.State(), PuzzleGameState::Playing);

    rule.pause = true;
    game.Pause();
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{"pause"});
    EXPECT_EQ(game.State(), PuzzleGameState::Pause);
    // Pausing a paused game opens no second window, because the state is no longer Playing.
    game.Pause();
    EXPECT_EQ(dialogs.opened.size(), 1u);
    // True resumes the game, which sends the second pause event, and false asks to give up.
    dialogs.pauseAnswer(true);
    EXPECT_EQ(game.State(), PuzzleGameState::Playing);
    EXPECT_EQ(events.pauses, (std::vector<bool>{true, false}));
    // Giving up asks first; the pause window stays meanwhile.
    game.Pause();
    dialogs.pauseAnswer(false);
    EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"pause", "pause", "give up"}));
    EXPECT_EQ(game.State(), PuzzleGameState::Pause);
}

TEST_F(TutorialPuzzleModelTest, ContinuingAfterTheTimeUpUsesOneExtendTime) {
    rule.timeLimit = true;
    rule.extendTimeCount = 1;
    rule.enableExtendTime = true;
    auto& game = Play(3);
    // The 20 s use up this stage's limit exactly, so the last step loses the game and the time-up
    // window waits for its answer.
    Seconds(20);
    ASSERT_EQ(game.State(), PuzzleGameState::Lose);
    dialogs.timeUpAnswer(UIDialogResult::Ok);
    EXPECT_EQ(game.State(), PuzzleGameState::Playing);
    EXPECT_EQ(events.restarts, 1);
    EXPECT_EQ(events.extended, std::vector<std::int32_t>{30});
    EXPECT_EQ(game.ExtendTimeCount(), 0);
    // The clock stood at 0, so the extension of 30 s is all that is left, and it took the one
    // booster in stock.
    EXPECT_EQ(game.Timer().RemainingSec(), 30);
}

TEST_F(TutorialPuzzleModelTest, WithoutAUsableRuleTheStagePlaysByThePlainRule) {
    struct Case {
        std::int32_t targets;
        bool keepsRule1;
    };
    // The level's guided items are 1, 2 and 3. With three targets they fill the first three slots
    // and rule 1 stays; with two, item 3 is not on show, so the plain rule replaces it.
    for (const Case& c : {Case{3, true}, Case{2, false}}) {
        SCOPED_TRACE(c.targets);
        TransitionParameter::Stage stage = Stage(1);
        stage.PuzzleTargetCount = c.targets;
        auto& game = Build(stage);
        // The level on screen, as the scene has it when the rule is made.
        engine::GameObject& level =
            engine::Engine::Instance().Instantiate(game.PuzzleAssetBundle().LevelPrefab()->Instantiate());
        engine::GameObject& holder = engine::Engine::Instance().CreateObject("Rule");
        auto& first = holder.AddComponent<TutorialPuzzleRule1>();
        // The layout has to be set before InitRule, which asks the rule for its guided ids at
        // once. The check below makes sure the rule really knows its third item, so the two-target
        // case fails for the right reason.
        first.SetNodes({.levelLayout = level.GetComponent<LevelLayout>()});
        ASSERT_EQ(first.GuidedItemId(2), 3);
        game.InitRule(&first);
        EXPECT_EQ(game.Rule() == &first, c.keepsRule1);
        EXPECT_EQ(dynamic_cast<TutorialPlainRule*>(game.Rule()) != nullptr, !c.keepsRule1);
    }

    auto& game = Build(Stage(3));
    // Null stands for a stage whose rule number has no rule. The plain rule then gives no booster
    // stock and allows pausing, drops and a running clock.
    game.InitRule(nullptr);
    const TutorialPuzzleRule* plain = game.Rule();
    ASSERT_TRUE(dynamic_cast<const TutorialPlainRule*>(plain));
    EXPECT_EQ(game.HintCount(), 0);
    EXPECT_EQ(game.ExtendTimeCount(), 0);
    EXPECT_TRUE(plain->EnablePause());
    EXPECT_TRUE(plain->HasTimeLimit());
    EXPECT_FALSE(plain->HideTime());
    EXPECT_TRUE(plain->EnableDrop());
    EXPECT_FALSE(plain->EnableHelper());
    EXPECT_FALSE(plain->EnableBoosterHint());
    EXPECT_FALSE(plain->EnableBoosterExtendTime());
    EXPECT_FALSE(plain->ShowPresentTutorial());
    // Every tap counts and the clock runs out.
    game.StartGame();
    Tap({1});
    EXPECT_EQ(events.found.size(), 1u);
    // One find does not clear this stage, so its 20 s run out and the game is lost.
    Seconds(20);
    EXPECT_EQ(game.State(), PuzzleGameState::Lose);
}

}  // namespace
