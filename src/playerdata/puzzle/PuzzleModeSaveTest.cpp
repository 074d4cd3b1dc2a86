/*
 * Exercises PuzzleModeSave directly, without a save fixture: first the introduction flags,
 * including mode values outside the enum, then the spot list, where setting a mode twice must not
 * add a second entry.
 */
#include "playerdata/puzzle/PuzzleModeSave.h"

#include <gtest/gtest.h>

namespace {

TEST(PuzzleModeSaveTest, OnlySilhouetteAndShadowWaitToBeMet) {
    PuzzleModeSave modes;
    // Values 2 and 3 start as not met; 0 and 4 lie outside the enum and take the default branch,
    // as Word does.
    const struct {
        int32_t mode;
        bool finished;
    } fresh[] = {{1, true}, {2, false}, {3, false}, {0, true}, {4, true}};
    for (const auto& c : fresh)
        EXPECT_EQ(modes.IsTutorialFinished(static_cast<PuzzleModeType>(c.mode)), c.finished) << c.mode;

    // Neither this mode nor value 4 has a flag, so both flags must still be false afterwards.
    modes.SetTutorialFinish(PuzzleModeType::Word);
    modes.SetTutorialFinish(static_cast<PuzzleModeType>(4));
    EXPECT_FALSE(modes.TutorialSilhouetteFinished());
    EXPECT_FALSE(modes.TutorialShadowFinished());
    modes.SetTutorialFinish(PuzzleModeType::Shadow);
    EXPECT_TRUE(modes.IsTutorialFinished(PuzzleModeType::Shadow));
    EXPECT_FALSE(modes.IsTutorialFinished(PuzzleModeType::Silhouette));
}

TEST(PuzzleModeSaveTest, EachSpotHasOneEntryWhoseModeChanges) {
    PuzzleModeSave modes;
    EXPECT_EQ(modes.GetPuzzleMode(5), PuzzleModeType::Word);
    modes.SetPuzzleMode(5, PuzzleModeType::Shadow);
    modes.SetPuzzleMode(8, PuzzleModeType::Shadow);
    modes.SetPuzzleMode(5, PuzzleModeType::Silhouette);
    // Three writes leave two entries: the second write for spot 5 changed its entry in place, so
    // it is still first, now with mode 2.
    ASSERT_EQ(modes.SpotList().size(), 2u);
    EXPECT_EQ(modes.SpotList()[0], (PuzzleModeSave::SpotModeData{5, 2}));
    EXPECT_EQ(modes.GetPuzzleMode(5), PuzzleModeType::Silhouette);
    EXPECT_EQ(modes.GetPuzzleMode(8), PuzzleModeType::Shadow);
    EXPECT_EQ(modes.GetPuzzleMode(9), PuzzleModeType::Word);
}

}  // namespace
