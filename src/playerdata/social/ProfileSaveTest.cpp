/*
 * Checks the profile record against a small player level table: the level and bar figures derived
 * from experience, the notices sent on changes, the backup rule, the language fallback and the
 * requests built from the profile. Many tests walk a table of cases with a new profile for each,
 * so no case inherits state from the one before. Extreme integers are included to show that the
 * arithmetic stops at the limits instead of wrapping.
 */
#include "playerdata/social/ProfileSave.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <vector>

#include "app/time/DateUtil.h"
#include "engine/platform/Device.h"
#include "playerdata/testing/SaveRecordFixture.h"

namespace {

// Gives every test three level rows, whose fourth value is the experience required: 0, 100 and
// 250. Tests that need another table replace it in their own body.
class ProfileSaveTest : public playerdata::testing::SaveRecordFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, so that the table is filled on top of the state it
        // prepares.
        SaveRecordFixture::SetUp();
        Master().PlayerLevel =
            Table<PlayerLevelMaster>({{1, 1, 5, 0, {}}, {2, 2, 5, 100, {}}, {3, 3, 6, 250, {}}});
    }
    void TearDown() override {
        // The language test changes the device's language, which is shared by the whole process,
        // so it is put back before the next test.
        engine::Device::Reset();
        SaveRecordFixture::TearDown();
    }
};

TEST_F(ProfileSaveTest, ANewProfileHasNoAccountYet) {
    const ProfileSave profile;
    EXPECT_EQ(profile.Id, -1);
    EXPECT_EQ(profile.Icon, 1);
    EXPECT_EQ(profile.UserName, "Brumel");
    EXPECT_EQ(profile.Password, "");
    // Level stays 0 until UpdateLevelFromXp runs; it isn't 1 from the start.
    EXPECT_EQ(profile.Level, 0);
    ASSERT_NE(profile.VersionData, nullptr);
    EXPECT_EQ(profile.VersionData->SavedAppVersion, "");
}

// Each case is read as experience, level, then earned, span and level. For 130 the level is 2, the
// span 250 - 100 = 150 and the earned part 130 - 100 = 30. At 250 the top is reached and both
// figures are 0. A negative experience keeps level 1 but its earned part stays negative.
TEST_F(ProfileSaveTest, TheLevelIsTheLastOneWhoseExperienceIsReached) {
    const struct {
        int32_t xp;
        int32_t level;
        ExpData exp;
    } cases[] = {
        {0, 1, {0, 100, 1}}, {99, 1, {99, 100, 1}}, {100, 2, {0, 150, 2}}, {130, 2, {30, 150, 2}},
        {250, 3, {0, 0, 3}}, {9999, 3, {0, 0, 3}},  {-5, 1, {-5, 100, 1}},
    };
    for (const auto& c : cases) {
        ProfileSave profile;
        profile.Xp = c.xp;
        profile.UpdateLevelFromXp(c.xp);
        EXPECT_EQ(profile.Level, c.level) << c.xp;
        EXPECT_EQ(profile.GetExpData(), c.exp) << c.xp;
    }
    // Levels beyond the table's ends are held within it.
    EXPECT_EQ(ProfileSave::CalcXpToTheNextLevel(0, 30), (std::pair<int32_t, int32_t>{100, 30}));
    // 7 is held at the top level 3, and level 4 has no row, so both figures are 0.
    EXPECT_EQ(ProfileSave::CalcXpToTheNextLevel(7, 300), (std::pair<int32_t, int32_t>{0, 0}));

    // A table with a gap: the level's own row missing reads as nothing to show, as the top does.
    Master().PlayerLevel = Table<PlayerLevelMaster>({{1, 1, 5, 0, {}}, {3, 3, 6, 250, {}}});
    EXPECT_EQ(ProfileSave::CalcXpToTheNextLevel(2, 130), (std::pair<int32_t, int32_t>{0, 0}));
    // Level 1 has its row here, but level 2, which would end its span, is the missing one.
    EXPECT_EQ(ProfileSave::CalcXpToTheNextLevel(1, 130), (std::pair<int32_t, int32_t>{0, 0}));
    EXPECT_EQ(ProfileSave::CalcXpToTheNextLevel(3, 300), (std::pair<int32_t, int32_t>{0, 0}));

    Master().PlayerLevel = Table<PlayerLevelMaster>({});
    ProfileSave noTable;
    // The 500 is only an argument and Xp stays 0; without rows the level is 1 whatever is passed.
    noTable.UpdateLevelFromXp(500);
    EXPECT_EQ(noTable.Level, 1);
    EXPECT_EQ(noTable.GetExpData(), (ExpData{0, 0, 1}));
}

// A gain of 0 is still published, and it moves the level from its initial 0 to 1. The second gain
// crosses 100, so the notice must already carry level 2 with 30 of 150 earned.
TEST_F(ProfileSaveTest, EveryGainOfExperienceIsToldWithTheNewLevel) {
    ProfileSave profile;
    std::vector<ExpData> told;
    auto sub = profile.XpObservable().Subscribe([&](const ExpData& exp) { told.push_back(exp); });
    profile.AddXp(0);
    profile.AddXp(130);
    EXPECT_EQ(told, (std::vector<ExpData>{{0, 100, 1}, {30, 150, 2}}));
    EXPECT_EQ(profile.Xp, 130);
    sub.Dispose();
}

// The stored value and the gain are added at the limits, where plain 32-bit addition would
// overflow. The level follows the held result: the largest value gives the top level, the smallest
// the first.
TEST_F(ProfileSaveTest, ExperienceAtEitherEndOfItsRangeStaysThere) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const struct {
        int32_t stored, gained, xp, level;
    } gains[] = {
        {kMax, 5, kMax, 3},
        {kMax - 1, kMax, kMax, 3},
        {kMin, -5, kMin, 1},
        {kMin + 1, kMin, kMin, 1},
    };
    for (const auto& c : gains) {
        ProfileSave profile;
        profile.Xp = c.stored;
        profile.AddXp(c.gained);
        EXPECT_EQ(profile.Xp, c.xp) << c.stored << " + " << c.gained;
        EXPECT_EQ(profile.Level, c.level) << c.stored << " + " << c.gained;
    }

    // Experience earned within the level, from a stored experience at either end.
    EXPECT_EQ(ProfileSave::CalcXpToTheNextLevel(2, kMin), (std::pair<int32_t, int32_t>{150, kMin}));
    EXPECT_EQ(ProfileSave::CalcXpToTheNextLevel(1, kMax), (std::pair<int32_t, int32_t>{100, kMax}));
    // Level rows at the ends of the integers.
    Master().PlayerLevel = Table<PlayerLevelMaster>({{1, 1, 5, -1000, {}}, {2, 2, 5, kMax, {}}});
    // The span and the earned part both subtract -1000 from the largest integer, so both stop at
    // that integer.
    EXPECT_EQ(ProfileSave::CalcXpToTheNextLevel(1, kMax), (std::pair<int32_t, int32_t>{kMax, kMax}));
    Master().PlayerLevel = Table<PlayerLevelMaster>({{1, 1, 5, 1000, {}}, {2, 2, 5, kMin, {}}});
    // The mirror case: subtracting 1000 from the smallest integer stops there for both figures.
    EXPECT_EQ(ProfileSave::CalcXpToTheNextLevel(1, kMin), (std::pair<int32_t, int32_t>{kMin, kMin}));
}

TEST_F(ProfileSaveTest, ANewNameAndIconAreToldWithTheRecord) {
    ProfileSave profile;
    const ProfileSave* told = nullptr;
    auto sub = profile.OnUpdateProfile().Subscribe([&](const ProfileSave* record) { told = record; });
    profile.SetIconAndName(4, "ann");
    // Compares addresses, since subscribers get the record itself and not a copy.
    EXPECT_EQ(told, &profile);
    EXPECT_EQ(profile.Icon, 4);
    EXPECT_EQ(profile.UserName, "ann");
    sub.Dispose();
}

// The limit is strict: exactly 86400 seconds is not yet due, one second more is. A new profile's 0
// lies far enough back to be due.
TEST_F(ProfileSaveTest, ABackupIsDueMoreThanADayAfterTheLastOne) {
    const int64_t now = Nimbel::DateUtil::UnixTimeNow();
    ProfileSave profile;
    EXPECT_TRUE(profile.IsNeedBackup());  // never backed up
    profile.LastBackupTime = now - 86400;
    EXPECT_FALSE(profile.IsNeedBackup());
    profile.LastBackupTime = now - 86401;
    EXPECT_TRUE(profile.IsNeedBackup());
    // Moves the test clock, so a stored time of now + 5 proves that the current time was read
    // again.
    Clock().Advance(5);
    profile.UpdateLastBackupTime();
    EXPECT_EQ(profile.LastBackupTime, now + 5);

    // A stored time at either end of its range.
    profile.LastBackupTime = std::numeric_limits<int64_t>::min();
    // Now minus the smallest value would overflow; it is held at the largest difference, so a
    // backup is due.
    EXPECT_TRUE(profile.IsNeedBackup());
    profile.LastBackupTime = std::numeric_limits<int64_t>::max();
    // A last backup later than now gives a negative difference, which is never due.
    EXPECT_FALSE(profile.IsNeedBackup());
}

// Only an exact "en" or "ja" is kept: "EN", "fr", an empty string and null all fall back to the
// Japanese device's "ja". The member is checked as well as the result, because the fallback is
// written into the profile.
TEST_F(ProfileSaveTest, AnInvalidLanguageIsReplacedByTheDevicesDefault) {
    engine::Device::SetLanguage(engine::SystemLanguage::Japanese);
    const struct {
        std::optional<std::string> stored;
        const char* language;
    } cases[] = {{"en", "en"}, {"ja", "ja"}, {"fr", "ja"}, {"", "ja"}, {std::nullopt, "ja"}, {"EN", "ja"}};
    for (const auto& c : cases) {
        ProfileSave profile;
        profile.Language = c.stored;
        EXPECT_EQ(profile.GetLanguage(), c.language) << c.stored.value_or("null");
        EXPECT_EQ(profile.Language, c.language);
    }
    // A device language that is neither of the two supported ones falls back to "en".
    engine::Device::SetLanguage(engine::SystemLanguage::French);
    ProfileSave other;
    EXPECT_EQ(other.GetLanguage(), "en");
}

TEST_F(ProfileSaveTest, RequestsCarryTheAccountAndTheProfile) {
    ProfileSave profile;
    profile.Id = 42;
    profile.Password = "secret";
    profile.DeviceToken = "";
    auto device = std::make_shared<Tarka::Definition::Device>();
    device->token = "old";
    const auto login = profile.ToAccountLogin(device);
    EXPECT_EQ(device->token, "");  // overwritten even by an empty token
    // The login holds the same device object, so the token written through the profile shows in
    // both.
    EXPECT_EQ(login.device, device);
    EXPECT_EQ(login.user_id, 42);
    EXPECT_EQ(login.password, "secret");

    profile.SetIconAndName(3, "ann");
    // Sets the level without touching Xp; 120 lies between 100 and 250, hence level 2 in the
    // request.
    profile.UpdateLevelFromXp(120);
    const auto update = profile.ToProfileUpdate();
    EXPECT_EQ(update.user_name, "ann");
    EXPECT_EQ(update.user_icon, 3);
    EXPECT_EQ(update.user_level, 2);
}

}  // namespace
