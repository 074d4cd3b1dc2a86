/*
 * Plays games of the puzzle model from set-up to result, with fakes standing in for the windows,
 * the shop, the scenes, the analytics and, where a test wants its own level, the asset bundles.
 * The fixture wires the fakes into the service slots, and its Start helper builds a model,
 * subscribes the recorder, sets the parameter, runs Init and usually StartGame, in that order.
 * Tests then push the model with taps and frames of a chosen length. They answer a window by
 * calling the callback its fake kept, and check the published events, the user data in memory and
 * the save read back from disk.
 */
#include "puzzle/PuzzleModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fstream>
#include <iterator>

#include "app/text/Word.h"
#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Random.h"
#include "playerdata/DroppedItemSave.h"
#include "playerdata/DroppedRubySave.h"
#include "playerdata/StaminaSave.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/progression/AchievementSave.h"
#include "playerdata/progression/ChallengeSave.h"
#include "playerdata/progression/CharacterSave.h"
#include "playerdata/puzzle/PuzzleModeSave.h"
#include "playerdata/puzzle/SpotSave.h"
#include "playerdata/social/ProfileSave.h"
#include "playerdata/testing/GameFixture.h"
#include "playerdata/title/NotificationSave.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/StageBackground.h"
#include "puzzle/testing/FixtureTables.h"
#include "puzzle/testing/LevelBuilder.h"
#include "store/LocalData.h"
#include "store/LocalStoreSettings.h"
#include "store/SaveName.h"

namespace {

// The windows, recorded with their answers kept for the test to give.
struct Dialogs final : puzzle::IPuzzleDialogs {
    // Window names in opening order. Tests compare the whole list, so a window that opens
    // unexpectedly or twice fails them as well.
    std::vector<std::string> opened;
    // Each kept callback is empty until its window has opened, and calling an empty std::function
    // throws, so a test has to bring the window up before answering it. A later opening replaces
    // the earlier answer.
    std::function<void(UIDialogResult)> modeIntroduction;
    std::vector<std::string> modeKeys;
    std::function<void(bool)> pauseWindow;
    std::function<void(UIDialogResult)> giveUp;
    std::function<void(UIDialogResult)> timeUp;
    // Starts at -1 so that a time-up window that never opened can't pass for one that offered 0
    // extensions.
    std::int32_t timeUpExtendCount = -1;
    std::shared_ptr<PuzzleResult> result;

    void OpenModeIntroduction(const std::string& titleKey, const std::vector<std::string>& pageKeys,
                              std::function<void(UIDialogResult)> onClosed) override {
        opened.push_back("mode");
        modeKeys = pageKeys;
        // The title goes in front of the page keys, so one comparison covers both: element 0 is
        // the title and the pages follow in order.
        modeKeys.insert(modeKeys.begin(), titleKey);
        modeIntroduction = std::move(onClosed);
    }
    void OpenPauseWindow(std::function<void(bool)> onResume) override {
        opened.push_back("pause");
        pauseWindow = std::move(onResume);
    }
    void OpenGiveUpDialog(const std::vector<ItemData>&, std::int32_t,
                          std::function<void(UIDialogResult)> onAnswer) override {
        opened.push_back("give up");
        giveUp = std::move(onAnswer);
    }
    void OpenTimeUpDialog(const std::vector<ItemData>&, std::int32_t extendTimeCount, std::int32_t,
                          std::function<void(UIDialogResult)> onAnswer) override {
        opened.push_back("time up");
        timeUpExtendCount = extendTimeCount;
        timeUp = std::move(onAnswer);
    }
    void OpenResult(std::shared_ptr<PuzzleResult> shown) override {
        opened.push_back("result");
        // Keeps the same object rather than a copy, so tests can check by pointer that the window
        // got the model's own Result().
        result = std::move(shown);
    }
};

// Records which tab was asked for and drops the callback, so a test never sees the shop close.
struct Shop final : puzzle::IPuzzleShop {
    std::vector<ShopType> opened;
    void OpenShopFromPuzzle(ShopType firstViewType, std::function<void()>) override {
        opened.push_back(firstViewType);
    }
};

// The stage-play events the model sends to the analytics above the puzzle.
struct StagePlays final : puzzle::IStagePlayEvents {
    // Field order has to match the argument order of StagePlayEvent, because the record is filled
    // by position. The neighbouring fields share a type, so a swap would still compile.
    struct Play {
        std::int32_t spot, stage, level;
        bool cleared;
        std::int32_t timeUsed, hintUsed, lanternUsed, remainingSec;
    };
    std::vector<Play> plays;
    void StagePlayEvent(std::int32_t spotId, std::int32_t stageId, std::int32_t levelId, bool isCleared,
                        std::int32_t timeUsed, std::int32_t hintUsed, std::int32_t lanternUsed,
                        std::int32_t remainedSec) override {
        plays.push_back({spotId, stageId, levelId, isCleared, timeUsed, hintUsed, lanternUsed, remainedSec});
    }
};

// Only counts the calls. The model therefore stays alive after going home, and a test can still
// inspect it and what it sent.
struct HomeScenes final : puzzle::IPuzzleScenes {
    int home = 0;
    void TransitionToHome() override { ++home; }
};

// Stage templates of the test's own: the level its builder makes, a background without a picture.
struct Bundles final : puzzle::IPuzzleBundles {
    // Read when a template whose name starts with "Level" is loaded, so it has to be set before
    // the model's Init.
    std::function<std::unique_ptr<engine::GameObject>()> level;
    // nullptr turns into an empty std::function: this fake loads no bundle, so it has nothing to
    // hand back for release.
    std::function<void()> Retain(const AssetBundleInfo&) override { return nullptr; }
    std::shared_ptr<const StagePrefab> LoadTemplate(const std::string&, const std::string& name) override {
        // The name's prefix alone decides between level and background; the bundle information is
        // ignored. Any other name gives a bare object without components.
        if (name.starts_with("Level")) return StagePrefab::Create(name, level);
        return StagePrefab::Create(name, [] { return std::make_unique<engine::GameObject>("background"); });
    }
};

// Everything the model publishes, in order.
struct Events {
    // The lists and counters run on for the whole test, across several calls of Start. Tests that
    // care about one step clear the list first or look at back().
    std::vector<std::int32_t> misses, times, hintsStarted, hintsFinished, extended;
    std::vector<bool> lantern, paused;
    std::vector<BoosterInfo> boosters;
    std::vector<PuzzleFoundEvent> found;
    int timeUps = 0, wins = 0, restarts = 0;
    std::vector<engine::Subscription> subscriptions;

    // Has to run before Init, which already publishes the booster states and the first time. The
    // handlers capture this, so the object must stay where it is while they are subscribed.
    void Watch(PuzzleEventProperty& e) {
        // Stores each subscription in the member, so that it lasts beyond this call.
        auto keep = [this](engine::Subscription s) { subscriptions.push_back(std::move(s)); };
        keep(e.OnMissTap().Subscribe([this](std::int32_t v) { misses.push_back(v); }));
        keep(e.OnTimeUpdate().Subscribe([this](std::int32_t v) { times.push_back(v); }));
        keep(e.OnStartHint().Subscribe([this](std::int32_t v) { hintsStarted.push_back(v); }));
        keep(e.OnFinishHint().Subscribe([this](std::int32_t v) { hintsFinished.push_back(v); }));
        keep(e.OnExtendTime().Subscribe([this](std::int32_t v) { extended.push_back(v); }));
        keep(e.OnActiveLantern().Subscribe([this](bool v) { lantern.push_back(v); }));
        keep(e.OnPause().Subscribe([this](bool v) { paused.push_back(v); }));
        keep(e.OnUpdateBooster().Subscribe([this](const BoosterInfo& v) { boosters.push_back(v); }));
        keep(e.OnFoundItem().Subscribe([this](const PuzzleFoundEvent& v) { found.push_back(v); }));
        keep(e.OnTimeUp().Subscribe([this](engine::Unit) { ++timeUps; }));
        keep(e.OnWin().Subscribe([this](engine::Unit) { ++wins; }));
        keep(e.OnRestart().Subscribe([this](engine::Unit) { ++restarts; }));
    }
};

// Fixture that owns the fakes, the recorder and the current model. Since the fakes are plain
// members, the service slots are pointed at them for one test and emptied again in TearDown.
class PuzzleModelTest : public playerdata_testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        puzzle::testing::FixtureTables::Install();
        User().Initialize();
        // A fixed seed makes the choice of targets and the draws repeat from run to run.
        engine::Random::InitState(21);
        puzzle::PuzzleServices::Dialogs.Set(dialogs);
        puzzle::PuzzleServices::Shop.Set(shop);
        puzzle::PuzzleServices::Scenes.Set(scenes);
        // The Bundles slot is left alone here, so that a test without a level of its own gets the
        // shipped stage. Start fills it on demand.
        puzzle::PuzzleServices::StagePlay.Set(stagePlays);
    }
    void TearDown() override {
        // Undoes SetUp backwards: the model goes while the services and the user data are still in
        // place, then the slots let go of this fixture's members, and the base class cleans up
        // last.
        model.reset();
        puzzle::PuzzleServices::Slots().Reset();
        GameFixture::TearDown();
    }

    // A game of the parameter on the level the test's bundles build; without a level, on the stage the
    // app ships.
    PuzzleModel& Start(TransitionParameter::Stage parameter,
                       std::function<std::unique_ptr<engine::GameObject>()> level = {}, bool start = true) {
        if (level) {
            // Once set, the test's bundles stay in the slot until TearDown, so a later Start
            // without a level in the same test would still build this one.
            bundles.level = std::move(level);
            puzzle::PuzzleServices::Bundles.Set(bundles);
        }
        // The new model is built first, and the assignment then destroys the previous one. The
        // user data, the fakes and the recorder carry over from game to game within a test.
        model = std::make_unique<PuzzleModel>();
        // Subscribing comes before Init so that what Init publishes is recorded; the parameter
        // comes before Init because Init reads it.
        events.Watch(model->EventProperty());
        model->PuzzleParameter = parameter;
        model->Init();
        if (start) model->StartGame();
        return *model;
    }
    static TransitionParameter::Stage Stage(std::int32_t targets, std::int32_t seconds,
                                            std::int32_t stageId = 301) {
        // Starts from the shipped stage and replaces just the id, the number of targets and the
        // time limit; the mode and everything else stay as they are.
        auto p = FallbackStage();
        p.Id = stageId;
        p.PuzzleTargetCount = targets;
        p.PuzzleLimitTime = seconds;
        return p;
    }
    // Finds what the slot shows.
    void Find(std::int32_t slot) {
        PuzzleTouchData tap;
        // The id is looked up at the moment of the tap, so the slot has to show something then: an
        // empty slot holds 0, which is no item.
        tap.HitItems = {model->SubjectList()[static_cast<size_t>(slot)]};
        model->TouchScreen(tap);
    }
    // A tap with nothing under it, which the model counts as a miss.
    void Miss() { model->TouchScreen(PuzzleTouchData{}); }
    void Play(float seconds, float step = 0.25f) {
        // The half step of slack keeps rounding from adding or losing a frame: Play(4.75f) runs 19
        // frames of 0.25 s. A quarter of a second is exact in binary, so the clock can be compared
        // to the millisecond.
        for (float t = 0; t < seconds - step / 2; t += step) model->UpdateModel(step);
    }
    // The stored bytes of the user save: each save writes them anew under a fresh salt.
    static std::string SaveBytes() {
        const auto path = engine::PersistentData::FullPath(SaveName::UserSave);
        std::ifstream in(path.value_or(""), std::ios::binary);
        // If there is no file, the stream doesn't open and the result is an empty string, which
        // the save test rules out before it starts comparing.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Reads the save back from disk. A check against it shows that a change was written, where
    // User() shows only the state in memory.
    static UserSave Stored() { return Nimbel::LocalData::Load<UserSave>(SaveName::UserSave); }
    const std::vector<StagePlays::Play>& SpotPlays() const { return stagePlays.plays; }

    Dialogs dialogs;
    Shop shop;
    HomeScenes scenes;
    StagePlays stagePlays;
    Bundles bundles;
    Events events;
    // Declared last, so that it would be destroyed before the fakes and the recorder it calls
    // into.
    std::unique_ptr<PuzzleModel> model;
};

// Builds its model by hand instead of through Start, because OnInit has to be subscribed before
// Init announces the game and completes the stream.
TEST_F(PuzzleModelTest, ASceneWithoutAStagePlaysTheShippedStageAndAnnouncesItsSetUp) {
    User().AddItem(ItemType::Booster, 1, 2);
    auto fallback = std::make_unique<PuzzleModel>();
    PuzzleModel* announced = nullptr;
    bool completed = false;
    auto subscription =
        fallback->OnInit().Subscribe([&](PuzzleModel* m) { announced = m; }, [&] { completed = true; });
    events.Watch(fallback->EventProperty());
    fallback->PuzzleParameter = FallbackStage();
    fallback->Init();

    EXPECT_EQ(announced, fallback.get());
    EXPECT_TRUE(completed);
    EXPECT_EQ(fallback->State(), PuzzleGameState::NotStart);
    ASSERT_TRUE(fallback->PuzzleAssetBundle().LevelPrefab());
    EXPECT_EQ(fallback->PuzzleAssetBundle().LevelPrefab()->Name(), "Level1-1");
    const auto* background =
        fallback->PuzzleAssetBundle().BackgroundPrefab()->GetComponent<StageBackground>();
    ASSERT_TRUE(background);
    EXPECT_GT(background->SizeInPixel().x, 0);
    // Fourteen things, of which the fish has no word: ten of the other thirteen are asked for.
    EXPECT_EQ(fallback->PuzzleAssetBundle().GetPuzzleTargetList().size(), 14u);
    EXPECT_EQ(fallback->TargetCount(), 10);
    EXPECT_EQ(std::ranges::count(fallback->SubjectList(), 0), 0);
    // Ten targets with four on show leave six waiting in the queue.
    EXPECT_EQ(fallback->TargetModel().RemainingList().size(), 6u);
    EXPECT_FALSE(fallback->TargetModel().IsCurrentSubject(9));
    // A booster with none owned is still enabled: the flag tells that no effect of it is running,
    // not that one is in stock.
    EXPECT_EQ(events.boosters, (std::vector<BoosterInfo>{{BoosterType::Hint, 2, true, 0},
                                                         {BoosterType::ExtendTime, 0, true, 0},
                                                         {BoosterType::Lantern, 0, true, 0}}));
    EXPECT_EQ(events.times, std::vector<std::int32_t>{300});

    PuzzleModel broken;
    // No stage has the id 999, so Init gives up and the state stays where the constructor left it.
    broken.PuzzleParameter = Stage(10, 300, 999);
    broken.Init();
    EXPECT_EQ(broken.State(), PuzzleGameState::UnInitialized);
}

TEST_F(PuzzleModelTest, StartingSpendsTheStagesCostAndSavesIt) {
    const std::int32_t hearts = User().GetItemCount(ItemType::Heart, 0);
    ASSERT_GE(hearts, 1);
    Start(Stage(10, 300));
    EXPECT_EQ(model->State(), PuzzleGameState::Playing);
    EXPECT_EQ(User().GetItemCount(ItemType::Heart, 0), hearts - 1);
    // The same count read from disk shows that the start saved the spent heart.
    EXPECT_EQ(Stored().GetItemCount(ItemType::Heart, 0), hearts - 1);
    model->StartGame();  // once only
    EXPECT_EQ(User().GetItemCount(ItemType::Heart, 0), hearts - 1);

    // Stage 101 names no item: it costs nothing.
    Start(Stage(6, 300, 101));
    EXPECT_EQ(User().GetItemCount(ItemType::Heart, 0), hearts - 1);
}

TEST_F(PuzzleModelTest, TheClockRunsOutWithLessThanASecondLeftAndAnExtensionPlaysOn) {
    User().AddItem(ItemType::Booster, static_cast<std::int32_t>(BoosterType::ExtendTime), 1);
    Start(Stage(10, 2));
    // Two seconds less one leaves exactly 1000 ms, which still counts as a whole second, so play
    // goes on. One more millisecond leaves 999 ms, or 0 whole seconds, and that ends the game.
    model->UpdateModel(1.0f);
    EXPECT_EQ(model->State(), PuzzleGameState::Playing);
    model->UpdateModel(0.001f);
    EXPECT_EQ(model->Timer().RemainingMilliSec(), 999);
    EXPECT_EQ(model->State(), PuzzleGameState::Lose);
    EXPECT_EQ(events.timeUps, 1);
    EXPECT_EQ(dialogs.timeUpExtendCount, 1);
    model->Pause();  // no pause window after the time is up
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{"time up"});

    dialogs.timeUp(UIDialogResult::Ok);
    EXPECT_EQ(model->State(), PuzzleGameState::Playing);
    // The extension adds to what was left rather than starting afresh: 999 + 30000 = 30999 ms.
    EXPECT_EQ(model->Timer().RemainingMilliSec(), 30999);
    EXPECT_EQ(events.extended, std::vector<std::int32_t>{30});
    EXPECT_EQ(model->TimeUsedCount(), 1);
    EXPECT_EQ(User().GetBoosterCount(BoosterType::ExtendTime), 0);
    EXPECT_EQ(events.restarts, 1);

    // The frame that completes 30 s brings the clock from 30999 down to 999 ms and ends the game
    // again. The one extension is spent by then, so the window offers 0.
    Play(31.0f);
    EXPECT_EQ(model->State(), PuzzleGameState::Lose);
    EXPECT_EQ(dialogs.timeUpExtendCount, 0);
    dialogs.timeUp(UIDialogResult::Cancel);
    EXPECT_EQ(scenes.home, 1);
    const auto plays = SpotPlays();
    // One event for the whole game: the first time-up, which was played on, sent nothing. The
    // event carries the one extension used, and the 999 ms left count as 0 seconds.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FALSE(plays[0].cleared);
    EXPECT_EQ(plays[0].timeUsed, 1);
    EXPECT_EQ(plays[0].remainingSec, 0);
}

TEST_F(PuzzleModelTest, TheLastFindOnTheFrameTheClockRunsOutWinsAfterTheClosingWait) {
    Start(Stage(1, 1), [] { return puzzle::testing::MakeRowOfItems(1); });
    Find(0);
    EXPECT_EQ(events.found.at(0).Progress, 1);
    // This frame meets both endings at once: every target is found and the 1 s limit is used up.
    // The clear has to win.
    model->UpdateModel(1.0f);
    EXPECT_EQ(model->Timer().RemainingSec(), 0);
    EXPECT_EQ(model->State(), PuzzleGameState::WinWaitUntilEndAnimation);

    // Seven frames make 1.75 s, just short of the 1.8 s wait, and the next quarter brings it to
    // 2.0 s. The long frame that noticed the clear doesn't count towards the wait.
    Play(1.75f);
    model->Pause();  // nor during the closing wait
    EXPECT_EQ(model->State(), PuzzleGameState::WinWaitUntilEndAnimation);
    // The play event goes out with the win itself, not when the clear is first seen.
    EXPECT_TRUE(SpotPlays().empty());
    EXPECT_EQ(events.wins, 0);
    model->UpdateModel(0.25f);
    EXPECT_EQ(model->State(), PuzzleGameState::Win);
    ASSERT_EQ(SpotPlays().size(), 1u);
    EXPECT_TRUE(SpotPlays()[0].cleared);
    EXPECT_EQ(events.wins, 1);
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{"result"});
    EXPECT_EQ(dialogs.result, model->Result());
}

TEST_F(PuzzleModelTest, MissesAfterTheClockHasStoppedNeverReportNegativeSecondsLeft) {
    struct Case {
        const char* name;
        bool won;
    };
    for (const Case& c : {Case{"during the closing wait of a win", true}, Case{"at the time-up", false}}) {
        SCOPED_TRACE(c.name);
        // The fake outlives each model, so the first case's event has to go before the second case
        // counts its own.
        stagePlays.plays.clear();
        // Two items with one target: a find of the target clears the stage, and the limit of 3 s
        // is shorter than the first penalty.
        Start(Stage(1, 3), [] { return puzzle::testing::MakeRowOfItems(2); });
        if (c.won) {
            Find(0);
            model->UpdateModel(0.25f);
            ASSERT_EQ(model->State(), PuzzleGameState::WinWaitUntilEndAnimation);
        } else {
            Play(3.0f);
            ASSERT_EQ(model->State(), PuzzleGameState::Lose);
        }
        // A fast streak of four misses costs 5 s of a clock that has at most 2.75 s left.
        for (int i = 0; i < 4; ++i) Miss();
        // Makes sure the clock really is below zero, or the check on the reported seconds would
        // prove nothing. In the won case it stands at 2750 - 5000 = -2250 ms.
        ASSERT_LT(model->Timer().RemainingMilliSec(), 0);
        if (c.won)
            Play(2.0f);
        else
            dialogs.timeUp(UIDialogResult::Cancel);
        const auto plays = SpotPlays();
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].cleared, c.won);
        // The event reports 0 in both endings, where -2250 ms taken as whole seconds would give
        // -2.
        EXPECT_EQ(plays[0].remainingSec, 0);
    }
}

TEST_F(PuzzleModelTest, AGameWithNoTargetsIsWonOnItsFirstFrame) {
    // The parameter asks for ten targets but the empty level offers none, so the count drops to 0
    // and "all found" holds from the start. The clear still waits for a frame to notice it.
    Start(Stage(10, 300), [] { return puzzle::testing::MakeLevel({}); });
    EXPECT_EQ(model->TargetCount(), 0);
    model->UpdateModel(0.25f);
    EXPECT_EQ(model->State(), PuzzleGameState::WinWaitUntilEndAnimation);
}

TEST_F(PuzzleModelTest, TheFirstShadowGameWaitsForItsIntroductionWithTheClockStill) {
    auto parameter = Stage(10, 300);
    parameter.ModeType = PuzzleModeType::Shadow;
    parameter.PuzzleModeTutorial = true;
    Start(parameter);
    EXPECT_EQ(model->State(), PuzzleGameState::Pause);
    EXPECT_EQ(dialogs.modeKeys, (std::vector<std::string>{"ui_puzzle_tutorial_silhouette_title",
                                                          "ui_puzzle_tutorial_silhouette_1"}));
    // Neither the frames nor the call to Pause has an effect: the clock stands still, and the
    // state is already Pause, so no second window opens on top of the introduction.
    Play(2.0f);
    model->Pause();
    EXPECT_EQ(model->Timer().RemainingSec(), 300);
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{"mode"});

    // Closing with Cancel starts play too; the introduction has no answer that refuses the game.
    dialogs.modeIntroduction(UIDialogResult::Cancel);
    EXPECT_EQ(model->State(), PuzzleGameState::Playing);
    Play(2.0f);
    EXPECT_EQ(model->Timer().RemainingSec(), 298);
}

TEST_F(PuzzleModelTest, ThePauseWindowOpensOnlyInPlayAndGivingUpGoesHomeUncleared) {
    // The last argument leaves the game set up but not started, to show that Pause does nothing
    // before play begins.
    Start(Stage(10, 300), {}, false);
    model->Pause();
    EXPECT_TRUE(dialogs.opened.empty());
    model->StartGame();

    model->Pause();
    EXPECT_EQ(model->State(), PuzzleGameState::Pause);
    EXPECT_EQ(events.paused, std::vector<bool>{true});
    Play(5.0f);
    EXPECT_EQ(model->Timer().RemainingSec(), 300);
    // Cleared so that only the states sent on resuming are counted below.
    events.boosters.clear();
    dialogs.pauseWindow(true);
    EXPECT_EQ(model->State(), PuzzleGameState::Playing);
    EXPECT_EQ(events.paused, (std::vector<bool>{true, false}));
    ASSERT_EQ(events.boosters.size(), 2u);
    EXPECT_EQ(events.boosters[0].Type, BoosterType::Hint);
    EXPECT_EQ(events.boosters[1].Type, BoosterType::ExtendTime);

    // A streak to lose: giving up has to bring it to 0 both in memory and in the save.
    User().Achievement->PuzzleContinuousClearCount = 3;
    Play(10.0f);
    model->Pause();
    dialogs.pauseWindow(false);
    dialogs.giveUp(UIDialogResult::Ok);  // plays on: the pause window is on top again
    EXPECT_EQ(model->State(), PuzzleGameState::Pause);
    EXPECT_EQ(scenes.home, 0);
    dialogs.pauseWindow(false);
    dialogs.giveUp(UIDialogResult::Cancel);
    // "pause" appears twice for the two calls of Pause. Returning from the give-up dialog opens no
    // new window, which is why the callback kept earlier is used again for the second give-up.
    EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"pause", "pause", "give up", "give up"}));
    EXPECT_EQ(scenes.home, 1);
    EXPECT_EQ(User().Achievement->PuzzleContinuousClearCount, 0);
    EXPECT_EQ(Stored().Achievement->PuzzleContinuousClearCount, 0);
    ASSERT_EQ(SpotPlays().size(), 1u);
    EXPECT_FALSE(SpotPlays()[0].cleared);
    // 300 s less the 10 s played; the 5 s of frames during the first pause cost nothing.
    EXPECT_EQ(SpotPlays()[0].remainingSec, 290);
}

TEST_F(PuzzleModelTest, DropsAndTheTreasureComeWithTheFirstFindOnly) {
    Start(Stage(10, 300));
    Find(0);
    ASSERT_EQ(events.found.size(), 1u);
    const PuzzleFoundEvent& first = events.found[0];
    // Every row of the stage's group drops at 100 per cent, drawn from the last row to the first.
    const std::vector<ItemData> drawn{ItemData{ItemType::Present, 1, 1}, ItemData{ItemType::Material, 101, 1},
                                      ItemData{ItemType::Ruby, 0, 3}, ItemData{ItemType::Ruby, 0, 5}};
    EXPECT_EQ(first.DroppedItems, drawn);
    // The event only flags the treasure. What it holds is kept apart from the dropped items and
    // shows up in the result.
    EXPECT_TRUE(first.isTreasureDropped);
    EXPECT_EQ(first.SubjectIndex, 0);
    EXPECT_EQ(first.NewItemId, model->SubjectList()[0]);
    EXPECT_FALSE(first.Suggestion);

    Find(1);
    EXPECT_TRUE(events.found[1].DroppedItems.empty());
    EXPECT_FALSE(events.found[1].isTreasureDropped);
    EXPECT_EQ(events.found[1].Progress, 2);
    // The result adds up equal items: the two ruby drops of 3 and 5 become one entry of 8, while
    // the event above lists them separately.
    EXPECT_EQ(model->Result()->DroppedItems(),
              (std::vector<ItemData>{ItemData{ItemType::Present, 1, 1}, ItemData{ItemType::Material, 101, 1},
                                     ItemData{ItemType::Ruby, 0, 8}}));
    EXPECT_EQ(model->Result()->DroppedTreasures(),
              std::vector<ItemData>{(ItemData{ItemType::Material, 102, 3})});
}

TEST_F(PuzzleModelTest, AFastStreakOfMissesCostsTimeAndCanEndTheGame) {
    Start(Stage(10, 9));
    for (int i = 0; i < 4; ++i) {
        Miss();
        Play(0.5f);
    }
    // Four misses half a second apart form one streak. The first three are free and the fourth
    // takes 5 s.
    EXPECT_EQ(events.misses, (std::vector<std::int32_t>{0, 0, 0, 5}));
    EXPECT_EQ(model->Timer().RemainingSec(), 2);  // 9 s - 2 s of play - 5 s
    // A queued target is no subject: tapping it is a miss too.
    PuzzleTouchData tap;
    // The front of the queue is an item of this stage that isn't on show yet.
    tap.HitItems = {model->TargetModel().RemainingList().front()};
    model->TouchScreen(tap);
    EXPECT_EQ(events.misses.back(), 0);
    // 2000 ms less this frame leaves 1750 ms, so the game is still on when the next penalty falls.
    model->UpdateModel(0.25f);
    EXPECT_EQ(model->State(), PuzzleGameState::Playing);
    for (int i = 0; i < 2; ++i) Miss();  // the 7th quick miss costs 10 s
    EXPECT_EQ(events.misses.back(), 10);
    // The penalty takes the clock to 1750 - 10000 = -8250 ms, but a tap doesn't end the game. The
    // next frame does that, and it also brings the clock back to 0.
    model->UpdateModel(0.25f);
    EXPECT_EQ(model->Timer().RemainingMilliSec(), 0);
    EXPECT_EQ(model->State(), PuzzleGameState::Lose);
}

TEST_F(PuzzleModelTest, AHintLastsItsTimeOfPlayOrUntilItsItemIsFound) {
    User().AddItem(ItemType::Booster, 1, 2);
    Start(Stage(10, 300));
    events.boosters.clear();
    model->UseBooster(BoosterType::Hint);
    ASSERT_EQ(events.hintsStarted.size(), 1u);
    const std::int32_t hinted = events.hintsStarted[0];
    EXPECT_TRUE(model->TargetModel().IsCurrentSubject(hinted));
    // One of the two is left, and the button is disabled with 5 s to run.
    EXPECT_EQ(events.boosters, std::vector<BoosterInfo>{(BoosterInfo{BoosterType::Hint, 1, false, 5})});
    EXPECT_EQ(Stored().GetBoosterCount(BoosterType::Hint), 1);
    EXPECT_EQ(User().Achievement->BoosterUseCount.GetCount(1), 1);
    model->UseBooster(BoosterType::Hint);  // one hint at a time
    EXPECT_EQ(User().GetBoosterCount(BoosterType::Hint), 1);

    // 19 frames of 0.25 s, one short of the hint's 5 s. The frame after the pause completes it,
    // and the 10 s in between must not.
    Play(4.75f);
    model->Pause();
    model->UpdateModel(10.0f);  // a pause does not count
    dialogs.pauseWindow(true);
    EXPECT_TRUE(events.hintsFinished.empty());
    events.boosters.clear();
    model->UpdateModel(0.25f);
    EXPECT_EQ(events.hintsFinished, std::vector<std::int32_t>{hinted});
    EXPECT_EQ(events.boosters, std::vector<BoosterInfo>{(BoosterInfo{BoosterType::Hint, 1, true, 0})});

    model->UseBooster(BoosterType::Hint);
    const std::int32_t second = events.hintsStarted.back();
    Play(1.0f);
    PuzzleTouchData tap;
    tap.HitItems = {second};
    model->TouchScreen(tap);
    // The tap alone doesn't end the hint; the next frame sees that its item is gone and finishes
    // it then.
    EXPECT_EQ(events.hintsFinished.size(), 1u);
    model->UpdateModel(0.25f);
    EXPECT_EQ(events.hintsFinished.back(), second);
    EXPECT_TRUE(events.boosters.back().Enable);
    // Two hints were spent; the one refused while the first was running isn't counted.
    EXPECT_EQ(model->LoupeUsedCount(), 2);
}

TEST_F(PuzzleModelTest, AHintWithNothingLeftToPointAtSpendsNothing) {
    User().AddItem(ItemType::Booster, 1, 1);
    Start(Stage(1, 300), [] { return puzzle::testing::MakeRowOfItems(1); });
    // No frame runs after this find, so the model is still in play and the booster call isn't
    // turned away by the state. It is refused because no subject is left to point at.
    Find(0);
    model->UseBooster(BoosterType::Hint);
    EXPECT_TRUE(events.hintsStarted.empty());
    EXPECT_EQ(User().GetBoosterCount(BoosterType::Hint), 1);
    EXPECT_EQ(model->LoupeUsedCount(), 0);
}

TEST_F(PuzzleModelTest, TheLanternCountsItsSecondsDownAndTheDarkReturns) {
    User().AddItem(ItemType::Booster, 3, 1);
    Start(Stage(10, 300));
    events.boosters.clear();
    model->UseBooster(BoosterType::Lantern);
    EXPECT_EQ(events.lantern, std::vector<bool>{true});
    EXPECT_EQ(model->LanternUsedCount(), 1);
    std::vector<std::int32_t> seconds;
    for (int frame = 0; frame < 10; ++frame) {
        model->UpdateModel(1.0f);
        // Every frame of a second publishes a new state with one second less. The tenth reaches 0,
        // enables the button again and brings the dark back.
        seconds.push_back(events.boosters.back().Time);
        EXPECT_EQ(events.boosters.back().Enable, frame == 9) << frame;
    }
    EXPECT_EQ(events.boosters.front(), (BoosterInfo{BoosterType::Lantern, 0, false, 10}));
    EXPECT_EQ(seconds, (std::vector<std::int32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(events.lantern, (std::vector<bool>{true, false}));
    const auto boosters = events.boosters.size();
    model->UpdateModel(1.0f);
    EXPECT_EQ(events.boosters.size(), boosters);  // no more states once it is out
}

TEST_F(PuzzleModelTest, ABoosterNoneOwnedOpensThePauseWindowAndTheShop) {
    Start(Stage(10, 300));
    model->UseBooster(BoosterType::ExtendTime);
    EXPECT_EQ(model->State(), PuzzleGameState::Pause);
    // Just the pause window and one request to the shop; nothing is spent or counted as used.
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{"pause"});
    EXPECT_EQ(shop.opened, std::vector<ShopType>{ShopType::Booster});
    EXPECT_TRUE(events.extended.empty());
    EXPECT_EQ(model->TimeUsedCount(), 0);
    model->UseBooster(BoosterType::ExtendTime);  // not in play: nothing
    EXPECT_EQ(shop.opened.size(), 1u);
}

TEST_F(PuzzleModelTest, TheSaveIsWrittenWhenPlayStartsABoosterIsSpentAndTheStageIsClearedOnly) {
    User().AddItem(ItemType::Booster, 2, 1);
    // Writes a first save before the game starts, so that the comparison below has a file to begin
    // with.
    User().Save();
    Start(
        Stage(2, 300), [] { return puzzle::testing::MakeRowOfItems(2); }, false);
    std::string bytes = SaveBytes();
    ASSERT_FALSE(bytes.empty());
    // The steps form one game and depend on each other, so their order matters. The clear is
    // written on the frame that sees it, ahead of the closing wait, and the win that follows
    // writes nothing more.
    const struct {
        const char* moment;
        std::function<void()> step;
        bool saves;
    } moments[] = {
        {"play starts with the stage's heart", [&] { model->StartGame(); }, true},
        {"a frame of play", [&] { model->UpdateModel(0.25f); }, false},
        {"a miss", [&] { Miss(); }, false},
        {"an extension", [&] { model->UseBooster(BoosterType::ExtendTime); }, true},
        {"a find", [&] { Find(0); }, false},
        {"the pause and the restart", [&] { model->Pause(), dialogs.pauseWindow(true); }, false},
        {"the last find", [&] { Find(1); }, false},
        {"the frame that sees the clear", [&] { model->UpdateModel(0.25f); }, true},
        {"the closing wait and the win", [&] { Play(2.0f); }, false},
    };
    for (const auto& m : moments) {
        const std::string before = bytes;
        m.step();
        bytes = SaveBytes();
        // Since each save changes the bytes, this also catches one that stores the same data
        // again.
        EXPECT_EQ(bytes != before, m.saves) << m.moment;
    }
    EXPECT_EQ(model->State(), PuzzleGameState::Win);
}

TEST_F(PuzzleModelTest, AClearNeverTakesTheSpotBackToALowerLevelNorStartsItsCountAgain) {
    // Stage 301 is spot 3's level 1; its level 2 (stage 302) asks for 3 plays.
    const struct {
        const char* what;
        SpotSave::Progress before;
        SpotSave::Progress after;
    } cases[] = {
        {"the third play of level 1 reaches level 2", SpotSave::Progress(1, 2), SpotSave::Progress(2, 0)},
        {"a replay at level 2", SpotSave::Progress(2, 4), SpotSave::Progress(2, 5)},
        {"a replay at a level beyond the table's", SpotSave::Progress(3, 4), SpotSave::Progress(3, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The user carries over from case to case, so level and count are both set anew before
        // each game.
        User().Spot->SetSpotLevel(3, c.before.Level);
        User().Spot->SetPlayCount(3, c.before.PlayCount);
        Start(Stage(1, 300), [] { return puzzle::testing::MakeRowOfItems(1); });
        Find(0);
        model->UpdateModel(0.25f);
        ASSERT_EQ(model->State(), PuzzleGameState::WinWaitUntilEndAnimation);
        // The stored progress is checked during the closing wait, as the clear is saved before the
        // result is shown.
        EXPECT_EQ(Stored().Spot->GetProgress(3), c.after);
        EXPECT_EQ(model->Result()->SpotLevelBefore, c.before.Level);
        EXPECT_EQ(model->Result()->SpotLevelAfter, c.after.Level);
    }
}

TEST_F(PuzzleModelTest, AClearThatCannotBeSavedIsLoggedAndTheGameIsStillWon) {
    Start(Stage(1, 300), [] { return puzzle::testing::MakeRowOfItems(1); });
    Find(0);
    // Without the store's key every save of the clear's frame fails.
    Nimbel::LocalData::ResetConfiguration();
    // Created after the start, so that it catches what the clear logs.
    engine::LogCapture log;
    model->UpdateModel(0.25f);
    // The store is set up again right after the one frame that had to fail, before the game plays
    // on to its win.
    Nimbel::LocalData::Configure(Nimbel::LocalStoreSettings::FromAppSettings());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the clear of stage 301 is not saved"));
    Play(2.0f);
    EXPECT_EQ(model->State(), PuzzleGameState::Win);
    EXPECT_EQ(dialogs.result, model->Result());
}

// The whole road of a game on the shipped stage: taps through the level's own hit test, frames at 60 a
// second, and the clear with every reward, saved.
TEST_F(PuzzleModelTest, AWholeGameOnTheShippedStageIsClearedAndSaved) {
    UserSave& user = User();
    // Spot 3 at level 1 with two plays: this third one reaches level 2 (stage 302 asks for 3 plays).
    user.Spot->AddSpot(3);
    user.Spot->SetPlayCount(3, 2);
    // Experience just under a level-up: the next line makes sure that 25 still means level 1, so
    // both levels gained later come from this clear.
    user.Profile->AddXp(25);
    ASSERT_EQ(user.Profile->Level, 1);
    const std::int32_t hearts = user.GetItemCount(ItemType::Heart, 0);
    user.Achievement->PuzzleContinuousClearCount = 9;  // the streak challenge wants 10

    Start(Stage(10, 300));
    const auto& layout = *model->PuzzleAssetBundle().LevelPrefab()->GetComponent<LevelLayout>();
    std::vector<std::int32_t> hits;
    int taps = 0;
    // The limit of 20 taps ends the loop if a tap stops finding its item; the check after it asks
    // for exactly ten.
    while (!model->TargetModel().IsFoundAllTarget() && taps < 20) {
        // Skips slots that hold 0. While a target is still missing at least one slot shows an
        // item, so the search result can be dereferenced.
        const std::int32_t wanted =
            *std::ranges::find_if(model->SubjectList(), [](std::int32_t id) { return id != 0; });
        const auto item =
            std::ranges::find_if(layout.TargetItems(), [&](const auto& i) { return i->ItemId() == wanted; });
        const engine::Rect& rect = (*item)->RectInCamera();
        PuzzleTouchData tap;
        // Taps the middle of the item's rectangle and lets the level decide what lies there.
        // Several items may be hit, and the model picks the first one that is on show.
        layout.CollectHitItems({rect.x + rect.width / 2, rect.y + rect.height / 2}, tap.HitItems);
        model->TouchScreen(tap);
        ++taps;
        // Half a second of play per tap, so ten taps use about 5 of the 300 seconds. After the
        // last one, these frames also notice the clear and start the closing wait.
        for (int frame = 0; frame < 30; ++frame) model->UpdateModel(1.0f / 60);
    }
    EXPECT_EQ(taps, 10);
    EXPECT_EQ(model->State(), PuzzleGameState::WinWaitUntilEndAnimation);
    // Up to 2 s of frames, more than what is left of the 1.8 s wait. The cap keeps a game that
    // never reaches Win from looping forever.
    for (int frame = 0; frame < 120 && model->State() != PuzzleGameState::Win; ++frame)
        model->UpdateModel(1.0f / 60);
    EXPECT_EQ(model->State(), PuzzleGameState::Win);

    const PuzzleResult& result = *model->Result();
    EXPECT_EQ(result.SpotLevelBefore, 1);
    EXPECT_EQ(result.PlayCountBefore, 2);
    EXPECT_EQ(result.SpotLevelAfter, 2);
    EXPECT_EQ(result.LevelBefore, 1);
    EXPECT_EQ(result.LevelAfter, 3);  // 25 + 40 experience
    EXPECT_GT(result.ClearedAt, 0);

    UserSave stored = Stored();
    // The same checks run on the user in memory and on the save read from disk, so a reward that
    // was granted but not written fails in the second pass.
    for (UserSave* save : {&user, &stored}) {
        EXPECT_EQ(save->Spot->GetProgress(3), SpotSave::Progress(2, 0));
        // One heart spent; the new levels 2 and 3 bring 5 + 6, beyond the maximum.
        EXPECT_EQ(save->GetItemCount(ItemType::Heart, 0), hearts - 1 + 11);
        // The rubies wait as one record of 8 under the clear's time.
        ASSERT_EQ(save->DroppedRuby->items.size(), 1u);
        EXPECT_EQ(save->DroppedRuby->items[0].Amount, 8);
        EXPECT_EQ(save->DroppedRuby->items[0].DropGroup, 1);
        EXPECT_EQ(save->DroppedRuby->items[0].CreatedAt, result.ClearedAt);
        // The material waits for the home screen; the treasure waits for the result screen.
        EXPECT_EQ(save->DroppedItem->Item(), std::vector<DroppedItem>{DroppedItem(5, 101, 1)});
        // The one present lifts the resident to friendship 1, whose item reward is one hint booster.
        EXPECT_EQ(save->Character->GetCharacter(1).FriendshipLevel(), 1);
        EXPECT_EQ(save->GetBoosterCount(BoosterType::Hint), 1);
        EXPECT_EQ(save->Achievement->ReceivedCharacterReward.GetCount(1), 1);
        EXPECT_EQ(save->Achievement->ReceivedCharacterReward.GetCount(2), 0);
        for (std::int32_t id : model->TargetModel().FoundTargetList())
            EXPECT_EQ(save->Achievement->FoundPuzzleItem.GetCount(id), 1) << id;
        EXPECT_EQ(save->Achievement->PuzzleClearCount.GetCount(3, 3), 1);
    }
    EXPECT_EQ(result.CharacterAfter.FriendshipLevel(), 1);
    // The result keeps the character from before the reward next to the one after it: friendship 0
    // and then 1.
    EXPECT_EQ(result.TargetCharacter.FriendshipLevel(), 0);
    EXPECT_EQ(dialogs.result, model->Result());

    // The clear reached the streak challenge: recorded, its notice queued and its badge lit.
    EXPECT_TRUE(stored.Challenge->IsFinished(1));
    const NotificationSave& notices = *UserManager::Instance().Notification;
    // One notice, though the clear brought several rewards: the streak went from 9 to the 10 the
    // challenge asks for.
    ASSERT_EQ(notices.Queue().size(), 1u);
    EXPECT_EQ(notices.Queue()[0].Type, static_cast<std::int32_t>(AppNotificationType::Challenge));
    EXPECT_EQ(notices.Queue()[0].Body, Word::ChallengeTitle(1));
    EXPECT_TRUE(notices.AchievedChallenge().Value());
}

}  // namespace
