/*
 * Runs the result test scene in the puzzle fixture, with and without drops and treasure, and
 * checks the result that reaches the screen against the scene's settings.
 */
#include "title/debug/TestResult.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "puzzle/PuzzleResult.h"
#include "puzzle/result/PuzzleResultPresenter.h"
#include "puzzle/testing/PuzzleDialogFixture.h"

namespace {

class TestResultTest : public puzzle::testing::PuzzleDialogFixture {};

// Stage 301 of the puzzle's fixture drops a present, a material and rubies (3 and 5).
TEST_F(TestResultTest, TheFirstFrameOpensTheResultScreenWithTheMadeUpResult) {
    struct Case {
        std::int32_t items;
        bool treasure;
    };
    // The first case leaves nothing but the presents; the second draws six times and adds the
    // treasure.
    for (const Case c : {Case{0, false}, Case{6, true}}) {
        SCOPED_TRACE(c.items);
        // A fixed seed makes the draws repeat from run to run.
        engine::Random::InitState(5);
        GetEngine()
            .CreateObject("TestResult")
            .AddComponent<TestResult>(TestResult::Settings{
                .stageId = 301, .presentCount = 4, .itemCount = c.items, .addTreasure = c.treasure});
        RunFrames(2);
        auto* screen = Top<PuzzleResultPresenter>();
        ASSERT_NE(screen, nullptr);
        const PuzzleResult& result = *screen->Model()->Result();
        ASSERT_FALSE(result.DroppedItems().empty());
        EXPECT_EQ(result.DroppedItems()[0], (ItemData{ItemType::Present, 0, 4}));
        std::int32_t drawn = 0;
        // Entry 0 holds the presents checked above, so the drops start at 1.
        for (std::size_t i = 1; i < result.DroppedItems().size(); ++i) {
            const ItemData& item = result.DroppedItems()[i];
            const bool fromTheGroup = item.Type == ItemType::Ruby ||
                                      item == ItemData{ItemType::Present, 1, 1} ||
                                      item.Type == ItemType::Material;
            EXPECT_TRUE(fromTheGroup) << item.TypeInt() << " " << item.Id;
            // Rubies stay out of the sum because one draw gives 3 or 5 of them: two draws could
            // add 10 and pass the bound of 6.
            drawn += item.Type == ItemType::Ruby ? 0 : item.Count;
        }
        EXPECT_LE(drawn, c.items);
        EXPECT_EQ(result.DroppedItems().size() > 1, c.items > 0);
        const std::vector<ItemData> treasures =
            c.treasure ? std::vector<ItemData>{ItemData{ItemType::Heart, 0, 10}} : std::vector<ItemData>{};
        EXPECT_EQ(result.DroppedTreasures(), treasures);
        // The screen is closed so that the next case's Top cannot find this one.
        Stack().Clear();
        RunFrames(1);
    }
}

}  // namespace
