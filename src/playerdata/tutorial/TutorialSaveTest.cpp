/*
 * Drives the tutorial over a small table and records what it reports. Records are made new or from
 * JSON, so each test picks the stored step it starts from, then calls Init and, where needed,
 * Next. The checks cover the resulting id and row as well as the exact reports, because a missing
 * or repeated report is an error too.
 */
#include "playerdata/tutorial/TutorialSave.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "playerdata/PlayerDataServices.h"
#include "playerdata/testing/SaveRecordFixture.h"

namespace {

// Has to equal TutorialType::TutorialFinish, since a row ends the tutorial by its type.
constexpr int32_t Finish = 99;

// The fixture is itself the receiver of reports, so a test can compare them, in order, with what
// it expects.
class TutorialSaveTest : public playerdata::testing::SaveRecordFixture, public ITutorialSteps {
protected:
    void SetUp() override {
        SaveRecordFixture::SetUp();
        // 10 -> 20 -> 30 (finish); 40 leads nowhere.
        Master().Tutorial = Table<TutorialMaster>(
            {{10, 20, 1, 1, 0}, {20, 30, 2, 4, 0}, {30, 0, Finish, 0, 0}, {40, 77, 1, 2, 0}});
        PlayerDataServices::TutorialSteps.Set(*this);
    }
    void ReportStep(int32_t id, bool finished) override { reported.emplace_back(id, finished); }

    std::vector<std::pair<int32_t, bool>> reported;
};

TEST_F(TutorialSaveTest, ANewRecordStartsAtTheFirstRowAndReportsIt) {
    TutorialSave tutorial;
    EXPECT_EQ(tutorial.CurrentMaster(), nullptr);
    tutorial.Init();
    EXPECT_EQ(tutorial.TutorialId(), 10);
    ASSERT_NE(tutorial.CurrentMaster(), nullptr);
    EXPECT_EQ(tutorial.CurrentMaster()->tutorial_type, 1);
    EXPECT_EQ(reported, (std::vector<std::pair<int32_t, bool>>{{10, false}}));

    // A stored step the table still has resumes there without a report; one it lost restarts.
    auto resumed = FromJson<TutorialSave>("[20, false]");
    resumed.Init();
    EXPECT_EQ(resumed.CurrentMaster()->id, 20);
    auto lost = FromJson<TutorialSave>("[5]");
    lost.Init();
    EXPECT_EQ(lost.TutorialId(), 10);
    // Three records were started but only two reports exist: the new and the lost record each
    // reported step 10, and the resumed one stayed silent.
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(TutorialSaveTest, StepsFollowTheChainToTheFinishingRow) {
    auto tutorial = FromJson<TutorialSave>("[10, false]");
    tutorial.Init();
    tutorial.Next();
    EXPECT_EQ(tutorial.TutorialId(), 20);
    EXPECT_FALSE(tutorial.IsFinished());
    tutorial.Next();
    EXPECT_EQ(tutorial.TutorialId(), 30);
    EXPECT_TRUE(tutorial.IsFinished());
    // Init found row 10 and reported nothing, so the list begins with the first move.
    EXPECT_EQ(reported, (std::vector<std::pair<int32_t, bool>>{{20, false}, {30, true}}));
    EXPECT_EQ(Write(tutorial), Write(FromJson<TutorialSave>("[30, true]")));
}

TEST_F(TutorialSaveTest, AChainThatBreaksOffFinishesTheTutorial) {
    auto tutorial = FromJson<TutorialSave>("[40, false]");
    tutorial.Init();
    tutorial.Next();
    EXPECT_TRUE(tutorial.IsFinished());
    // The id stays on 40, the last step that has a row, and does not become the missing 77.
    EXPECT_EQ(tutorial.TutorialId(), 40);
    EXPECT_EQ(reported.back(), (std::pair<int32_t, bool>{40, true}));

    TutorialSave notStarted;
    notStarted.Next();  // before Init there is no step to leave
    EXPECT_EQ(notStarted.TutorialId(), 0);
}

TEST_F(TutorialSaveTest, AnEmptyTableFinishesTheTutorialReportingItOnce) {
    // An empty table is not the same as an absent one: Init finishes the tutorial only when the
    // table is there and has no rows.
    Master().Tutorial = Table<TutorialMaster>({});
    TutorialSave fresh;
    fresh.Init();
    EXPECT_TRUE(fresh.IsFinished());
    EXPECT_EQ(fresh.CurrentMaster(), nullptr);
    EXPECT_EQ(Write(fresh), Write(FromJson<TutorialSave>("[0, true]")));
    // The next start finds it finished already: nothing more goes to the analytics.
    fresh.Init();
    auto finished = FromJson<TutorialSave>("[30, true]");
    finished.Init();
    // The one report is from the first Init of the new record. Its id is 0 because there was no
    // row to replace the default.
    EXPECT_EQ(reported, (std::vector<std::pair<int32_t, bool>>{{0, true}}));

    // A step stored before the table emptied finishes from there.
    auto midway = FromJson<TutorialSave>("[20, false]");
    midway.Init();
    EXPECT_TRUE(midway.IsFinished());
    // The report names the stored step 20, as an empty table offers no other id.
    EXPECT_EQ(reported.back(), (std::pair<int32_t, bool>{20, true}));
}

}  // namespace
