/*
 * Checks that cleared quests can be appended or replaced as a whole, and that new marks can be
 * wiped.
 */
#include "playerdata/progression/QuestSave.h"

#include <gtest/gtest.h>

namespace {

TEST(QuestSaveTest, ClearedQuestsAreAppendedOrReplacedAndNewQuestsCleared) {
    QuestSave quests;
    quests.AddClearedQuest(3);
    quests.AddClearedQuest(3);  // no check for one already there
    EXPECT_EQ(quests.ClearedQuestCount(), 2);
    EXPECT_TRUE(quests.IsClearedQuest(3));
    // Replacement drops both entries of 3, so the count becomes 3 rather than 5.
    quests.UpdateClearedQuest({5, 6, 7});
    EXPECT_FALSE(quests.IsClearedQuest(3));
    EXPECT_EQ(quests.ClearedQuestCount(), 3);

    quests.AddNewQuest(8);
    EXPECT_TRUE(quests.IsNewQuest(8));
    quests.ClearNewQuests();
    EXPECT_FALSE(quests.IsNewQuest(8));
}

}  // namespace
