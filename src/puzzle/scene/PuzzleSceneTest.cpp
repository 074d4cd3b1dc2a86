/*
 * Plays the puzzle through the scene change with simulated taps and checks that the stage's
 * bundles are loaded, held and given back around it. The fixture builds three bundles in memory,
 * lists them in a manifest and stores them in the bundle cache, so a test starts as if the stage
 * had been downloaded. The tests then change to the stage, or enter it directly, and compare the
 * model, the view, the dialog stack and the retain counts of the asset bundle cache at fixed
 * points. Those points matter: bundles are read on worker threads, so a check made before the
 * matching wait would see an earlier state.
 */
#include "puzzle/scene/PuzzlePresenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs/CommonMessage.h"
#include "app/stack/ViewAnimation.h"
#include "assets/AssetBundleCache.h"
#include "bundler/Bundler.h"
#include "engine/bundle/BundleCache.h"
#include "engine/platform/Resources.h"
#include "engine/testing/TestBundles.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/assets/AssetBundleSave.h"
#include "playerdata/puzzle/SpotSave.h"
#include "progression/levelup/LevelupPopup.h"
#include "puzzle/result/PuzzleResultPresenter.h"
#include "puzzle/result/PuzzleResultView.h"
#include "puzzle/result/TreasureBoxDialog.h"
#include "puzzle/testing/PuzzleSceneFixture.h"

namespace {

using engine::testing::TestBundle;

// The game from the scene change on, with background 1's bundles on the device as a download leaves
// them: its picture, its level 1 (the shipped level's layout) and the bundle of item pictures that level
// depends on.
class PuzzleGameTest : public puzzle::testing::PuzzleSceneFixture {
protected:
    void SetUp() override {
        PuzzleSceneFixture::SetUp();
        puzzle::PuzzleServices::Bundles.Set(*cachedBundles);
        TestBundle background("spot_background_1");
        background.Sprite("bg_1", 1600, 900).Template("1", Shipped("1"));
        TestBundle items("spot_puzzleitems_0");
        // The ids run from 1 to 14 to match the 14 target items that the whole-game test expects
        // in the level, where item 1 must show the sprite named item_1.
        for (int id = 1; id <= 14; ++id) items.Sprite("item_" + std::to_string(id), 64, 64);
        TestBundle level("spot_levellayout_1");
        level.Template("Level1-1", Shipped("Level1-1"));
        Download({bundler::FromContents(background.Contents()), bundler::FromContents(items.Contents()),
                  bundler::FromContents(level.Contents(), {"spot_puzzleitems_0"})});
    }

    static std::string Shipped(const std::string& name) {
        // A text that is not found becomes an empty template here, so the failure shows only when
        // the level is used.
        return engine::Resources::LoadText("Tutorial/" + name).value_or("");
    }
    static AssetBundleSave& State() { return *UserManager::Instance().AssetBundle; }
    static void Download(const std::vector<bundler::BuiltBundle>& bundles) {
        Tarka::Definition::Asset asset;
        asset.values.emplace();
        for (const auto& bundle : bundles) asset.values->push_back(bundle.ListFileName());
        asset.updated_at = 1;
        // The manifest has to be accepted before the loop below, which looks up each bundle's
        // entry by name and dereferences it. A failed ASSERT leaves only this helper, but as it
        // runs inside SetUp, googletest then skips the test body.
        ASSERT_TRUE(State().UpdateManifestFromApiResponse(asset));
        for (const auto& bundle : bundles) {
            ASSERT_EQ(
                engine::bundle::BundleCache::Store({bundle.name, bundle.hash}, bundle.crc, bundle.bytes),
                engine::bundle::BundleResult::Success);
            // The stored bytes alone are not enough: the user's save must also record the bundle
            // with its hash, checksum and dependencies. This is where the level gets its link to
            // the bundle of item pictures.
            State().AddDownloadedAssetBundle(
                *State().NewManifests().get(bundle.name),
                AssetBundleInfo(bundle.name, bundle.hash.ToString(), bundle.crc, bundle.dependency));
        }
    }
    static SceneTransitionManager& Change() { return SceneTransitionManager::Instance(); }
    // The change waits on the worker threads that read the stage's bundles: frames a millisecond apart.
    bool FinishChange() {
        return RunUntilServed([] { return !Change().IsTransitioning(); });
    }
    // The message on top of the stack once its show animation is over.
    CommonMessage* ShownMessage() {
        // The outcome of this wait is ignored on purpose of the return type: after the limit of
        // 120 the cast below still runs, and it gives null when the stack is empty or something
        // other than a message is on top. Callers therefore check the pointer.
        RunUntil(
            [] {
                auto* top = dynamic_cast<engine::Component*>(Stack().Top());
                auto* animation =
                    top ? top->GetGameObject().GetComponent<Nimbel::UI::ViewAnimation>() : nullptr;
                return animation && !animation->IsRunningAnimation();
            },
            120);
        return dynamic_cast<CommonMessage*>(Stack().Top());
    }
};

TEST_F(PuzzleGameTest, AWholeGameIsPlayedByTapsFromTheSceneChangeToTheResultScreensOkBackInTheTown) {
    // Read before the change, because the game takes one heart on the way in: a player with 5
    // hearts must have 4 once play has begun.
    const std::int32_t hearts = User().GetItemCount(ItemType::Heart, 0);
    Change().TransitionToPuzzle(301, PuzzleModeType::Word, 0);
    ASSERT_TRUE(FinishChange());
    ASSERT_EQ(ActiveScene(), "Puzzle");
    ASSERT_TRUE(UntilPlaying());
    EXPECT_EQ(User().GetItemCount(ItemType::Heart, 0), hearts - 1);
    // The game holds the stage's bundles for as long as the scene lives.
    EXPECT_EQ(Nimbel::AssetBundleCache::Instance().RetainCount("spot_levellayout_1"), 2);
    EXPECT_EQ(View().Level()->TargetItems().size(), 14u);
    ASSERT_TRUE(View().GetPuzzleItem(1)->SpriteRenderer()->GetSprite());
    EXPECT_EQ(View().GetPuzzleItem(1)->SpriteRenderer()->GetSprite()->name, "item_1");

    int taps = 0;
    // Each round taps one wanted item. The limit of 30 ends the loop even if the state never
    // leaves Playing, and the count after it then fails.
    while (Model()->State() == PuzzleGameState::Playing && taps < 30) {
        std::int32_t wanted = 0;
        // An id of 0 marks a slot with nothing to find, so the first other id is taken. With the
        // list 0, 7, 3 the wanted item is 7.
        for (std::int32_t id : Model()->SubjectList())
            if (id != 0 && wanted == 0) wanted = id;
        ASSERT_NE(wanted, 0);
        const engine::Rect& rect = View().GetPuzzleItem(wanted)->RectInCamera();
        TapWorld(rect.Center());
        ++taps;
        // The tap needs frames to be handled before the item can be expected to have disappeared.
        RunFrames(3);
        EXPECT_FALSE(View().GetPuzzleItem(wanted)->GetGameObject().ActiveSelf());
    }
    // Ten finds end the play although the level holds 14 target items, so four of them are still
    // unfound at the win.
    EXPECT_EQ(taps, 10);
    for (const auto& piece : Hud().ProgressItems()) EXPECT_TRUE(piece->ActiveSelf());
    // The loop above stops as soon as the state is no longer Playing, which need not be Win yet,
    // hence this separate wait.
    ASSERT_TRUE(RunUntil([&] { return Model()->State() == PuzzleGameState::Win; }, 200));
    EXPECT_GT(Model()->Result()->ClearedAt, 0);
    EXPECT_EQ(ActiveScene(), "Puzzle");

    // The result screen opens over the stage; the player answers what it asks on the way (a treasure
    // box is declined, a popup closed) and its OK leaves for the town, giving the bundles back.
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<PuzzleResultPresenter*>(Stack().Top()) != nullptr; }, 300));
    // The pointer is kept so that the loop below can tell when this same screen is on top again
    // after other dialogs have closed.
    auto* result = dynamic_cast<PuzzleResultPresenter*>(Stack().Top());
    EXPECT_EQ(result->Model()->Result(), Model()->Result());
    // Gives false without tapping while the button is missing or inactive, so the caller can
    // simply try again on the next frame. The position is read at the moment of the tap.
    auto tap = [this](const engine::Ref<engine::Button>& button) {
        if (!button || !button->GetGameObject().ActiveInHierarchy()) return false;
        _input.Tap(engine::testing::InputDriver::ScreenCenterOf(
            *engine::RectTransform::Of(button->GetGameObject())));
        return true;
    };
    bool tappedOk = false;
    // One frame per round, because it is not fixed which dialogs come up or when. A dialog that
    // stays on top is tapped again in the next round, and only the result screen's OK ends the
    // loop early.
    for (int frame = 0; frame < 3000 && !tappedOk; ++frame) {
        RunFrames(1);
        if (auto* box = dynamic_cast<TreasureBoxDialog*>(Stack().Top())) {
            tap(box->GetParts().cancelButton);
        } else if (auto* popup = dynamic_cast<LevelupPopup*>(Stack().Top())) {
            tap(popup->GetParts().okButton);
        } else if (Stack().Top() == result) {
            tappedOk = tap(result->View()->GetParts().okButton);
        }
    }
    ASSERT_TRUE(tappedOk);
    // A true tappedOk says only that the tap was sent to an active button; arriving in Home shows
    // that it worked.
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Home" && !Change().IsTransitioning(); }, 600));
    // Of the two holds counted during play one has been given back, so the bundle is still in the
    // cache under the other.
    EXPECT_EQ(Nimbel::AssetBundleCache::Instance().RetainCount("spot_levellayout_1"), 1);
}

TEST_F(PuzzleGameTest, TheChangeLoadsTheStagesBundlesOffTheFrameBeforeTheSceneThatTakesThemLoads) {
    Nimbel::AssetBundleCache& cache = Nimbel::AssetBundleCache::Instance();
    const std::vector<std::string> stage = {"spot_background_1", "spot_puzzleitems_0", "spot_levellayout_1"};
    // The test starts from a loaded Home so that it can later prove which scene was active while
    // the bundles were being read.
    ASSERT_TRUE(GetEngine().GetScenes().LoadScene("Home"));
    RunFrames(1);

    Change().TransitionToPuzzle(301, PuzzleModeType::Word, 0);
    // No frame has run since the call, so a bundle found here could only have been read inside the
    // call itself.
    for (const auto& name : stage) EXPECT_FALSE(cache.Exist(name)) << name << " was read on the spot";
    // Every one of them is in memory while the old scene still shows under the overlay.
    ASSERT_TRUE(RunUntilServed([&] {
        return std::ranges::all_of(stage, [&](const auto& name) { return cache.Exist(name); });
    }));
    // This must be checked before FinishChange: the bundles are already in memory, yet the scene
    // has not switched.
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_TRUE(Change().IsTransitioning());
    ASSERT_TRUE(FinishChange());
    ASSERT_EQ(ActiveScene(), "Puzzle");
    ASSERT_TRUE(UntilPlaying());
    // The scene's own synchronous loads found them and took one hold each, as before.
    for (const auto& name : stage) EXPECT_EQ(cache.RetainCount(name), 2) << name;
    ASSERT_TRUE(View().GetPuzzleItem(1)->SpriteRenderer()->GetSprite());
}

TEST_F(PuzzleGameTest, AStageThatCannotBeSetUpEndsBackInTheTownWithTheErrorMessage) {
    struct Case {
        const char* what;
        std::optional<std::int32_t> levelId;  // none: a stage with no row, entered straight away
    };
    // SetUp stored a template for level 1 only, so level 2 gets as far as the scene and fails
    // there. The second case has no level id and skips the change altogether.
    for (const Case& c : {Case{"no level template", 2}, Case{"no stage row", std::nullopt}}) {
        SCOPED_TRACE(c.what);
        if (c.levelId) {
            Change().TransitionToPuzzle(301, *c.levelId, 10, 300, PuzzleModeType::Word, 0);
            ASSERT_TRUE(FinishChange());
        } else {
            Enter(TransitionParameter::Stage{.Id = 999, .LevelId = 1, .BackGroundId = 1});
        }
        ASSERT_EQ(ActiveScene(), "Puzzle");
        EXPECT_TRUE(Presenter()->SetUpFailed());
        EXPECT_FALSE(SceneLoadingHold::AnyHeld());
        CommonMessage* message = ShownMessage();
        ASSERT_TRUE(message);
        EXPECT_EQ(message->GetParts().bodyText->GetText(), TextManager::Get("ui_puzzle_setup_error"));
        // If the lookup merely gave back its key, the comparison above would still pass, so this
        // line demands a real text.
        EXPECT_NE(message->GetParts().bodyText->GetText(), "ui_puzzle_setup_error");

        _input.Tap(engine::testing::InputDriver::ScreenCenterOf(
            *engine::RectTransform::Of(message->GetParts().ok->GetGameObject())));
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Home" && !Change().IsTransitioning(); }, 600));
        // An empty stack also lets the next case start without a dialog left over from this one.
        EXPECT_TRUE(Stack().Empty());
    }
}

}  // namespace
