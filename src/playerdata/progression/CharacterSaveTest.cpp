/*
 * Checks how presents turn into levels, how progress within a level is measured, and how the
 * container creates, lists and reloads records. The fixture installs a small level table before
 * each test, and tests of extreme values or unlocks replace or add tables of their own. Residents
 * are built directly with a level and a present count, so a case can start at any point of the
 * climb.
 */
#include "playerdata/progression/CharacterSave.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "playerdata/testing/SaveRecordFixture.h"

namespace {

class CharacterSaveTest : public playerdata::testing::SaveRecordFixture {
protected:
    void SetUp() override {
        SaveRecordFixture::SetUp();
        // Levels at 0, 3 and 5 presents: level 2 is the highest.
        Master().CharacterLevel = Table<CharacterLevelMaster>({{1, 0, 0}, {2, 1, 3}, {3, 2, 5}});
    }
};

TEST_F(CharacterSaveTest, PresentsClimbEveryLevelTheyReachInOneCall) {
    CharacterSaveData resident(8, 0, 2);
    // 2 + 4 = 6 passes the thresholds 3 and 5, so one call climbs two levels.
    EXPECT_TRUE(resident.AddPresent(4));
    EXPECT_EQ(resident.FriendshipLevel(), 2);
    EXPECT_EQ(resident.PresentCount(), 6);
    EXPECT_TRUE(resident.IsMaxFriendshipLevel());
    EXPECT_EQ(resident.GetNextLevelData(), nullptr);

    EXPECT_FALSE(resident.AddPresent(3));  // the top level keeps counting presents
    EXPECT_EQ(resident.PresentCount(), 9);
    EXPECT_EQ(resident.FriendshipLevel(), 2);

    CharacterSaveData fresh(9);
    EXPECT_FALSE(fresh.AddPresent(0));
    EXPECT_EQ(fresh, CharacterSaveData(9, 0, 0));
}

TEST_F(CharacterSaveTest, ProgressWithinALevelIsMeasuredFromItsThreshold) {
    CharacterSaveData resident(8, 1, 4);
    EXPECT_EQ(resident.GetCurrentLevelData()->id, 2);
    // Level 1 starts at 3 presents and level 2 at 5: a total of 4 is 1 into the level, which spans
    // 2.
    EXPECT_EQ(resident.GetCurrentPresentCount(), 1);
    EXPECT_EQ(resident.GetRequiredCountToNext(), 2);
    EXPECT_FALSE(resident.IsMaxFriendshipLevel());
    EXPECT_EQ(CharacterSaveData::GetCurrentLevelData(7), nullptr);

    const CharacterSaveData before = resident.Clone();
    // The fifth present reaches level 2, while the copy taken before it must keep level 1.
    resident.AddPresent(1);
    EXPECT_EQ(before.FriendshipLevel(), 1);
    EXPECT_EQ(resident.FriendshipLevel(), 2);
}

TEST_F(CharacterSaveTest, CountsAndLevelsAtTheEndsOfTheIntegersStayThere) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    CharacterSaveData many(8, 2, kMax - 1);
    // The sum would pass the largest integer, so it stops there; the level was already the top
    // one, hence false.
    EXPECT_FALSE(many.AddPresent(5));
    EXPECT_EQ(many.PresentCount(), kMax);
    EXPECT_EQ(many.GetCurrentPresentCount(), kMax - 5);
    // The total stops at the smallest integer, and taking off the level's threshold of 3 leaves it
    // there. The level stays 1 although the total is far below that threshold.
    CharacterSaveData owing(8, 1, kMin + 1);
    EXPECT_FALSE(owing.AddPresent(-5));
    EXPECT_EQ(owing.PresentCount(), kMin);
    EXPECT_EQ(owing.GetCurrentPresentCount(), kMin);

    // A level row at the last level there is: a resident climbs to it and stops there.
    Master().CharacterLevel = Table<CharacterLevelMaster>({{1, kMax - 1, kMin}, {2, kMax, kMax}});
    CharacterSaveData climber(8, kMax - 1, 0);
    // The span from the smallest to the largest integer does not fit, so the difference saturates.
    EXPECT_EQ(climber.GetRequiredCountToNext(), kMax);
    // The total lands exactly on the last threshold, which is enough to climb. The following
    // lookup must then stop without adding 1 to the largest level.
    EXPECT_TRUE(climber.AddPresent(kMax));
    EXPECT_EQ(climber.FriendshipLevel(), kMax);
    EXPECT_TRUE(climber.IsMaxFriendshipLevel());
    EXPECT_EQ(climber.GetNextLevelData(), nullptr);
    EXPECT_FALSE(climber.AddPresent(1));
    // No next row counts as 0, so the result is 0 minus the current threshold.
    EXPECT_EQ(climber.GetRequiredCountToNext(), -kMax);
}

TEST_F(CharacterSaveTest, TheFirstProfileOrMapRewardRowDecidesForEveryResident) {
    Master().CharacterReward = Table<CharacterRewardMaster>({
        {1, 5, 1, 1, 100, 1},  // an item
        {2, 5, 2, 2, 0, 0},    // the profile at level 2, listed first
        {3, 0, 4, 2, 0, 0},
        {4, 6, 3, 3, 0, 0},  // the map at level 3, for resident 6 only, yet it holds for all
    });
    // The second profile row asks for level 4, yet the profile is already open at 2 and 3 because
    // the earlier row decides.
    const struct {
        int32_t level;
        bool profile;
        bool map;
    } cases[] = {{1, false, false}, {2, true, false}, {3, true, true}};
    for (const auto& c : cases) {
        const CharacterSaveData resident(5, c.level, 0);
        EXPECT_EQ(resident.IsProfileUnlocked(), c.profile) << c.level;
        EXPECT_EQ(resident.IsMapUnlocked(), c.map) << c.level;
    }
    Master().CharacterReward = Table<CharacterRewardMaster>({});
    EXPECT_FALSE(CharacterSaveData(5, 9, 0).IsProfileUnlocked());
}

TEST_F(CharacterSaveTest, LookingAtAResidentMakesItsRecordAndOnlyFriendsAreListed) {
    CharacterSave residents;
    EXPECT_FALSE(residents.Exist(4));
    EXPECT_EQ(residents.GetFriendshipLevel(4), 0);
    EXPECT_TRUE(residents.Exist(4));

    CharacterSaveData& six = residents.GetCharacter(6);
    six.AddPresent(3);
    // Adds a record while the reference to resident 6 is still held; 5 presents take this one to
    // level 2.
    residents.GetCharacter(2).AddPresent(5);
    EXPECT_EQ(six.FriendshipLevel(), 1);  // the reference outlives later records
    // Resident 4 has a record but is at level 0, so it is left out; 6 precedes 2 because it was
    // made first.
    EXPECT_EQ(residents.GetCharacterIdList(), (std::vector<int32_t>{6, 2}));

    // The round trip keeps the level 0 record as well, hence three.
    const auto loaded = Read<CharacterSave>(Write(residents));
    EXPECT_EQ(loaded.Characters().size(), 3u);
    EXPECT_EQ(*loaded.Characters().get(2)->get(), CharacterSaveData(2, 2, 5));
}

}  // namespace
