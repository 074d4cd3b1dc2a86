/*
 * Checks which quests QuestUtil offers and which it marks as new, over a seven-row table and the
 * user's quest record. SetUp installs the table before each test; the tests then complete quests
 * through the record and read the offers or the new list back. The rows form one chain, from group
 * 0 to group 3 to group 5, beside a group that stays closed.
 */
#include "playerdata/progression/QuestUtil.h"

#include <gtest/gtest.h>

#include <vector>

#include "playerdata/UserSave.h"
#include "playerdata/progression/QuestSave.h"
#include "playerdata/testing/SaveRecordFixture.h"

namespace {

// A quest of a group that releases another group; it asks for nothing and pays nothing.
QuestMaster Quest(int32_t id, int32_t group, int32_t releases = 0) {
    return QuestMaster(id, 1, group, {}, {}, 0, 0, 0, releases);
}

class QuestUtilTest : public playerdata::testing::SaveRecordFixture {
protected:
    void SetUp() override {
        SaveRecordFixture::SetUp();
        Master().Quest = Table<QuestMaster>({
            Quest(1, 0, 3),  // the first row that releases group 3
            Quest(2, 0, 3),  // releases group 3 too, but comes later
            Quest(3, 3), Quest(4, 3, 5), Quest(5, 3), Quest(6, 5), Quest(7, 9),  // no row releases group 9
        });
    }
    static QuestSave& Record() { return *User().Quest; }
    static std::vector<int32_t> Offered() {
        std::vector<int32_t> ids;
        // Runs one id past the last row, so each expectation also covers an id the table lacks.
        for (int32_t id = 1; id <= 8; ++id)
            if (QuestUtil::IsDisplayableQuest(id)) ids.push_back(id);
        return ids;
    }
};

TEST_F(QuestUtilTest, AGroupIsOfferedOnceItsFirstReleasingQuestIsCompleted) {
    EXPECT_EQ(Offered(), (std::vector<int32_t>{1, 2}));
    Record().AddClearedQuest(2);
    EXPECT_EQ(Offered(), (std::vector<int32_t>{1})) << "only the first releasing row opens group 3";
    // With 1 and 2 both completed nothing of group 0 is left, and quest 1 opens 3, 4 and 5
    // together.
    Record().AddClearedQuest(1);
    EXPECT_EQ(Offered(), (std::vector<int32_t>{3, 4, 5}));
    // Completing 4 takes it off the offers and opens group 5, which is quest 6.
    Record().AddClearedQuest(4);
    EXPECT_EQ(Offered(), (std::vector<int32_t>{3, 5, 6}));
    Record().UpdateClearedQuest({1, 2, 3, 4, 5, 6, 7});
    EXPECT_TRUE(Offered().empty());
}

TEST_F(QuestUtilTest, ACompletionMarksTheReleasedGroupsQuestsThatAreNeitherCompletedNorNew) {
    Record().AddClearedQuest(1);
    Record().AddClearedQuest(3);
    Record().AddNewQuest(5);
    EXPECT_EQ(QuestUtil::CheckNewQuests(1), 1);
    // Quest 5 was new beforehand and keeps its place; 4 is appended behind it, and 3 is skipped as
    // completed.
    EXPECT_EQ(Record().NewQuests(), (std::vector<int32_t>{5, 4}));
    EXPECT_EQ(QuestUtil::CheckNewQuests(1), 0) << "already new";

    EXPECT_EQ(QuestUtil::CheckNewQuests(3), 0) << "it releases no group";
    EXPECT_EQ(QuestUtil::CheckNewQuests(99), 0) << "no such quest";
    Record().ClearNewQuests();
    EXPECT_EQ(QuestUtil::CheckNewQuests(4), 1);
    EXPECT_EQ(Record().NewQuests(), (std::vector<int32_t>{6}));
}

}  // namespace
