/*
 * Runs puzzle and home changes against a fake download window and looks at two moments: right
 * after the call, when TransitionParameter carries the stage, and after FinishChange, when the new
 * scene stands and the carried values are cleared. FinishTutorial and ListBundles set up whether
 * bundles count as missing. When the window opens, the change has not begun yet, and the test
 * calls onComplete by hand to start it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/UIServices.h"
#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"
#include "net/ApplicationStatus.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/app/TransitionParameter.h"
#include "playerdata/app/testing/SceneFlowFixture.h"
#include "playerdata/assets/AssetBundleName.h"

namespace {

using Nimbel::AssetBundleName;
using playerdata_testing::SceneFlowFixture;

// Counts how often the cache is cleared; its loads end at once and load nothing, so no icon work
// delays a change.
class CountingIcons final : public Nimbel::UI::IIconCache {
public:
    int clears = 0;
    void Clear() override { ++clears; }
    engine::Task<void> LoadIcon(std::string) override { co_return; }
    engine::Task<void> LoadDeco() override { co_return; }
    std::shared_ptr<const engine::Sprite> GetIcon(ItemType, int32_t) override { return nullptr; }
};

class SceneChangeTest : public SceneFlowFixture {
protected:
    // Sets the icon slot after the base set-up, so that the Clear of a home download lands in the
    // counter.
    void SetUp() override {
        SceneFlowFixture::SetUp();
        Nimbel::UI::UIServices::Icons.Set(_icons);
    }
    CountingIcons _icons;

    static const TransitionParameter::Stage& Stage() { return TransitionParameter::Instance().StageData; }
    static std::vector<std::string> Names(const AssetBundleSave::ManifestList& list) {
        std::vector<std::string> names;
        for (const auto& manifest : list) names.push_back(manifest.AssetBundleName);
        return names;
    }
};

TEST_F(SceneChangeTest, APuzzleCarriesItsStageAndShowsTheModeExplanationTheFirstTimeOnly) {
    FinishTutorial();
    // Without a save at the start, the same check at the end proves that the changes wrote none.
    ASSERT_FALSE(UserSave::Exist());
    struct Case {
        PuzzleModeType mode;
        bool explanation;
    };
    // The order matters, since the rows share one loaded save: the first silhouette puzzle marks
    // its explanation as shown and the second finds the mark. The word mode has no explanation
    // even at its first play.
    const Case cases[] = {
        {PuzzleModeType::Silhouette, true}, {PuzzleModeType::Silhouette, false},
        {PuzzleModeType::Word, false},      {PuzzleModeType::Shadow, true},
        {PuzzleModeType::Shadow, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Manager().TransitionToPuzzle(StageId, c.mode, 0);
        // Read before FinishChange, because the end of the change resets the carried stage to its
        // defaults.
        const TransitionParameter::Stage stage = Stage();
        EXPECT_EQ(stage.Id, StageId);
        // The level is drawn at random from the stage row's file ids, so each of the three is a
        // valid result.
        EXPECT_TRUE(stage.LevelId == 11 || stage.LevelId == 12 || stage.LevelId == 13) << stage.LevelId;
        EXPECT_EQ(stage.BackGroundId, BackgroundId);
        EXPECT_EQ(stage.PuzzleTargetCount, 8);
        EXPECT_EQ(stage.PuzzleLimitTime, 120);
        EXPECT_EQ(stage.ModeType, c.mode);
        EXPECT_EQ(stage.PuzzleModeTutorial, c.explanation);
        EXPECT_EQ(Tarka::Network::ApplicationStatus::LastPlayedLocation(), LocationId);
        ASSERT_TRUE(FinishChange());
        EXPECT_EQ(ActiveScene(), "Puzzle");
    }
    // The explanations are marked in the loaded save only; nothing was written.
    EXPECT_FALSE(UserSave::Exist());
    // The tutorial is over but no bundles were listed as missing, so the puzzle starts without the
    // window.
    EXPECT_TRUE(_download.openings.empty());
}

TEST_F(SceneChangeTest, TheLongFormTakesTheCallersLevelTargetsTimeAndRule) {
    // Level 99, 3 targets and 45 seconds differ from the stage row's values, which shows that the
    // row does not override the caller. The background still comes from the stage's spot.
    Manager().TransitionToPuzzle(StageId, 99, 3, 45, PuzzleModeType::Word, 2);
    EXPECT_EQ(Stage(),
              (TransitionParameter::Stage{StageId, 99, BackgroundId, 3, 45, PuzzleModeType::Word, 2, false}));
    EXPECT_TRUE(TransitionParameter::Instance().IsTutorialTransition);
    ASSERT_TRUE(FinishChange());
    EXPECT_EQ(Stage(), TransitionParameter::Stage{});
}

TEST_F(SceneChangeTest, APuzzleWithMissingBundlesWaitsForTheirDownloadOnceTheTutorialIsOver) {
    // The icon bundle is missing too but does not belong to the spot, so the puzzle's download
    // list must leave it out.
    ListBundles({AssetBundleName::GetPuzzleBackground(BackgroundId),
                 AssetBundleName::GetPuzzleLevel(BackgroundId), "icon_material"});
    // During the tutorial the bundles are not looked at.
    Manager().TransitionToPuzzle(StageId, PuzzleModeType::Word, 1);
    EXPECT_TRUE(IsTransitioning());
    EXPECT_TRUE(_download.openings.empty());
    ASSERT_TRUE(FinishChange());

    FinishTutorial();
    Manager().TransitionToPuzzle(StageId, PuzzleModeType::Word, 0);
    ASSERT_EQ(_download.openings.size(), 1u);
    EXPECT_EQ(Names(_download.openings[0].list),
              (std::vector<std::string>{AssetBundleName::GetPuzzleBackground(BackgroundId),
                                        AssetBundleName::GetPuzzleLevel(BackgroundId)}));
    EXPECT_TRUE(_download.openings[0].checkDependency);
    // Time alone starts nothing while the window is open; the change hangs on the completion
    // callback.
    RunFrames(120);
    EXPECT_FALSE(IsTransitioning());
    _download.onComplete();
    EXPECT_TRUE(IsTransitioning());
    ASSERT_TRUE(FinishChange());
    EXPECT_EQ(ActiveScene(), "Puzzle");
}

TEST_F(SceneChangeTest, TheHomeDownloadsMissingBundlesOnlyWhenItsCallerAsks) {
    FinishTutorial();
    ListBundles({"icon_material", AssetBundleName::GetPuzzleLevel(BackgroundId)});
    Manager().TransitionToHome(false);
    EXPECT_TRUE(_download.openings.empty());
    ASSERT_TRUE(FinishChange());
    EXPECT_EQ(ActiveScene(), "Home");

    // Goes back to the title first, so that a later arrival at the home can be told from never
    // having left it.
    Manager().TransitionToTitle();
    ASSERT_TRUE(FinishChange());
    // Compared as a difference, so clears from earlier steps do not count.
    const int clearsBefore = _icons.clears;
    Manager().TransitionToHome(true);
    ASSERT_EQ(_download.openings.size(), 1u);
    EXPECT_EQ(_icons.clears, clearsBefore + 1);
    // The level layouts wait for their spot.
    EXPECT_EQ(Names(_download.openings[0].list), std::vector<std::string>{"icon_material"});
    EXPECT_FALSE(_download.openings[0].checkDependency);
    EXPECT_EQ(_download.removedUnused, 1);
    RunFrames(120);
    // The title still stands after these frames, so the change waits for the callback.
    EXPECT_EQ(ActiveScene(), "Title");
    EXPECT_FALSE(IsTransitioning());
    _download.onComplete();
    ASSERT_TRUE(FinishChange());
    EXPECT_EQ(ActiveScene(), "Home");
}

TEST_F(SceneChangeTest, AHomeWithEveryBundleInPlaceChangesAtOnce) {
    FinishTutorial();
    // The caller asks for the check, but with nothing to download TransitionToHome goes straight
    // to the scene change.
    Manager().TransitionToHome(true);
    EXPECT_TRUE(_download.openings.empty());
    EXPECT_TRUE(IsTransitioning());
    EXPECT_FALSE(TransitionParameter::Instance().IsTutorialTransition);
}

TEST_F(SceneChangeTest, AStageWithoutARowChangesNothing) {
    engine::LogCapture log;
    Manager().TransitionToPuzzle(999, PuzzleModeType::Word, 0);
    EXPECT_FALSE(IsTransitioning());
    // The row is looked up before anything is written, so a failed lookup leaves the carried stage
    // at its defaults.
    EXPECT_EQ(Stage(), TransitionParameter::Stage{});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "999"));
}

}  // namespace
