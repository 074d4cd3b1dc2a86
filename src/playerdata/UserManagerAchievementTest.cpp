/*
 * Sends play events through the manager against small challenge and quest tables built in memory,
 * then checks the counters, slots, notices and badges that result. The fixture prepares master
 * data, English texts and an initialized user record before a test replaces the tables it cares
 * about. Progress is planted as stored text, and notices are read back both from memory and from
 * the notification file, so the tests can tell a changed record from a written one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/text/TextManager.h"
#include "engine/platform/PersistentData.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/progression/AchievementSave.h"
#include "playerdata/progression/ChallengeDailySave.h"
#include "playerdata/progression/ChallengeSave.h"
#include "playerdata/testing/SaveRecordFixture.h"
#include "playerdata/title/NotificationSave.h"
#include "store/LocalData.h"
#include "store/SaveName.h"

namespace {

// Interval values for Row: they decide whether a challenge belongs to the daily slots, the weekly
// slots or the lasting totals.
constexpr int32_t Daily = 1;
constexpr int32_t Weekly = 2;
constexpr int32_t Total = 3;

// Takes the columns these tests vary and passes zero for the rest. Priority and group are optional
// here but sit between interval and type in the constructor.
ChallengeMaster Row(int32_t id, int32_t interval, ChallengeType type, int32_t targetId, int32_t targetCount,
                    int32_t priority = 0, int32_t group = 0) {
    return ChallengeMaster(id, interval, priority, group, 0, static_cast<int32_t>(type), targetId,
                           targetCount, 0, 0, 0, 0, 0);
}

class UserManagerAchievementTest : public playerdata::testing::SaveRecordFixture {
protected:
    // The master data has to be filled before Initialize, because the user record is completed
    // from it.
    void SetUp() override {
        SaveRecordFixture::SetUp();
        playerdata_testing::FillMasterData();
        TextManager::Instance().LoadFromFile("en");
        User().Initialize();
    }

    static UserManager& Manager() { return UserManager::Instance(); }
    static NotificationSave& Notices() { return *UserManager::Instance().Notification; }
    // SaveAndUpdate is given a full set, so the current texts are copied first and the new ones
    // laid over them; a key present in both takes the new text. A failed ASSERT_TRUE leaves this
    // helper, not the test that called it.
    static void AddTexts(const nlohmann::ordered_json& texts) {
        nlohmann::ordered_json all = nlohmann::ordered_json::object();
        for (const auto& [key, text] : TextManager::Instance().Data()) all[key] = text;
        for (const auto& [key, text] : texts.items()) all[key] = text;
        ASSERT_TRUE(TextManager::Instance().SaveAndUpdate(all.dump(), "en", "en"));
    }
    // The sets as a stored record gives them: [daily slots, stamp, weekly slots, stamp].
    static void SetSlots(std::string_view stored) {
        *User().ChallengeDaily = FromJson<ChallengeDailySave>(stored);
    }
    // Loads from storage instead of asking the manager, so it shows what was really written.
    static std::vector<NotificationSave::NotificationData> StoredQueue() {
        return Nimbel::LocalData::Load<NotificationSave>(SaveName::Notification).Queue();
    }
    static std::vector<std::pair<int32_t, std::string>> Queued() {
        std::vector<std::pair<int32_t, std::string>> queued;
        // A notice without a body appears as "-", which keeps it distinct from one with an empty
        // body when lists are compared.
        for (const auto& notice : Notices().Queue())
            queued.emplace_back(notice.Type, notice.Body.value_or("-"));
        return queued;
    }
};

// Table-driven: the loop at the end gives each case blank counters, blank totals and the same
// slots, so no count carries over from one case to the next. Challenge 5 is the probe for the
// status step, and challenge 4 for the total of the player's own trunk.
TEST_F(UserManagerAchievementTest, EachEventCountsWhatItStandsForAndEndsWithTheStatusStep) {
    Master().Challenge = Table<ChallengeMaster>({
        Row(1, Daily, ChallengeType::DailyPuzzleClear, 0, 9),
        Row(2, Daily, ChallengeType::DailyRemainClearTime, 30, 9),
        Row(3, Weekly, ChallengeType::DailyTrunkOpen, 0, 9),
        Row(4, Total, ChallengeType::TrunkOpen, 0, 1),
        // Reached from the start: the status step records it on any event, even one that counts nothing.
        Row(5, Total, ChallengeType::UserLevel, 0, 1),
    });
    // Daily puzzle clears of spots 12 and 13, a clear with 30 s left; a weekly trunk open.
    constexpr std::string_view kSlots =
        "[[[1, 12, 0, 0, false, false], [1, 13, 0, 1, false, false], [2, 0, 0, 2, false, false]], 0,"
        " [[3, 0, 0, 0, false, false]], 0]";

    using Check = std::function<void(const AchievementSave&, const ChallengeDailySave&)>;
    struct Call {
        AchievementType type;
        int32_t value1, value2;
    };
    // The calls run in order and the check sees the state after the last of them, so a case can
    // describe a sequence such as clears followed by a give-up.
    struct Case {
        const char* name;
        std::vector<Call> calls;
        Check check;
    };
    // The index follows the order in kSlots: daily 0 is spot 12, 1 is spot 13 and 2 is the time
    // slot. at() throws if the slot is missing, where [] would read out of bounds.
    const auto slot = [](const std::vector<ChallengeDailyProgress>& set, size_t i) {
        return set.at(i).Progress();
    };
    const Case cases[] = {
        {"a clear counts the spot under the level, the streak and the slot of that spot",
         {{AchievementType::PuzzleClear, 12, 3}},
         [&](const AchievementSave& a, const ChallengeDailySave& d) {
             EXPECT_EQ(a.PuzzleClearCount.GetCount(12, 3), 1);
             // The sum runs over the levels of spot 12, so one clear at level 3 gives 1 here too.
             EXPECT_EQ(a.PuzzleClearCount.GetSum(12), 1);
             EXPECT_EQ(a.PuzzleContinuousClearCount, 1);
             EXPECT_EQ(slot(d.DailyProgresses(), 0), 1);
             // The slot for spot 13 shares its challenge row with the first one; it must stay at
             // 0, because the spot held in the slot decides.
             EXPECT_EQ(slot(d.DailyProgresses(), 1), 0);
         }},
        {"a give-up after five clears ends the streak, the next clear starts it again",
         {{AchievementType::PuzzleClear, 12, 1},
          {AchievementType::PuzzleClear, 12, 1},
          {AchievementType::PuzzleClear, 12, 1},
          {AchievementType::PuzzleClear, 12, 1},
          {AchievementType::PuzzleClear, 12, 1},
          {AchievementType::PuzzleRetire, 0, 0}},
         [](const AchievementSave& a, const ChallengeDailySave&) {
             // Five clears bring the streak to 5 and the give-up sets it to 0, not to 4.
             EXPECT_EQ(a.PuzzleContinuousClearCount, 0);
         }},
        {"the clear after a give-up",
         {{AchievementType::PuzzleClear, 12, 1},
          {AchievementType::PuzzleClear, 12, 1},
          {AchievementType::PuzzleClear, 12, 1},
          {AchievementType::PuzzleClear, 12, 1},
          {AchievementType::PuzzleClear, 12, 1},
          {AchievementType::PuzzleRetire, 0, 0},
          {AchievementType::PuzzleClear, 12, 1}},
         [](const AchievementSave& a, const ChallengeDailySave&) {
             // The seventh event counts from 0 again, so the streak is 1 and not 6.
             EXPECT_EQ(a.PuzzleContinuousClearCount, 1);
         }},
        {"a purchase of three units",
         {{AchievementType::BoosterPurchase, 401, 3}},
         [](const AchievementSave& a, const ChallengeDailySave&) {
             EXPECT_EQ(a.BoosterPurchaseCount.GetCount(401), 3);
         }},
        {"a purchase of none",
         {{AchievementType::BoosterPurchase, 401, 0}, {AchievementType::BoosterPurchase, 402, -2}},
         [](const AchievementSave& a, const ChallengeDailySave&) {
             // Asks for an empty map rather than a count of 0, so an entry created for 401 or 402
             // would fail the test.
             EXPECT_TRUE(a.BoosterPurchaseCount.Counts().empty());
         }},
        {"a name change",
         {{AchievementType::UpdateProfile, 1, 0}},
         [](const AchievementSave& a, const ChallengeDailySave&) {
             EXPECT_TRUE(a.ChangePlayerName);
             EXPECT_FALSE(a.ChangePlayerIcon);
         }},
        {"an icon change",
         {{AchievementType::UpdateProfile, 2, 0}},
         [](const AchievementSave& a, const ChallengeDailySave&) {
             EXPECT_FALSE(a.ChangePlayerName);
             EXPECT_TRUE(a.ChangePlayerIcon);
         }},
        {"a profile change of another kind",
         {{AchievementType::UpdateProfile, 3, 0}},
         [](const AchievementSave& a, const ChallengeDailySave&) {
             // 1 is a name change and 2 an icon change; 3 matches neither, so both flags keep
             // their initial false.
             EXPECT_FALSE(a.ChangePlayerName);
             EXPECT_FALSE(a.ChangePlayerIcon);
         }},
        {"a friend's trunk counts in the weekly slot, not in the total of the own trunk",
         {{AchievementType::OpenTrunk, 2, 0}},
         [&](const AchievementSave& a, const ChallengeDailySave& d) {
             EXPECT_EQ(a.OpenTrunk.GetCount(2), 1);
             EXPECT_EQ(a.OpenTrunk.GetCount(1), 0);
             EXPECT_EQ(slot(d.WeeklyProgresses(), 0), 1);
             // Challenge 4 needs a single trunk, yet the friend's trunk, counted under 2, does not
             // finish it.
             EXPECT_FALSE(User().Challenge->IsFinished(4));
         }},
        {"30 seconds left count for a slot that wants 30",
         {{AchievementType::ClearTime, 30, 0}},
         [&](const AchievementSave&, const ChallengeDailySave& d) {
             // The slot's target of 30 is an inclusive lower bound; together with the next case
             // this pins the edge between 29 and 30.
             EXPECT_EQ(slot(d.DailyProgresses(), 2), 1);
         }},
        {"29 seconds do not",
         {{AchievementType::ClearTime, 29, 0}},
         [&](const AchievementSave&, const ChallengeDailySave& d) {
             EXPECT_EQ(slot(d.DailyProgresses(), 2), 0);
         }},
    };
    // Compares whole records through their written form, so a change in a field no check names
    // still shows up.
    const auto stored = [](const auto& record) { return Write(record); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *User().Achievement = AchievementSave();
        *User().Challenge = ChallengeSave();
        SetSlots(kSlots);
        for (const Call& call : c.calls) Manager().UpdateAchievement(call.type, call.value1, call.value2);
        c.check(*User().Achievement, *User().ChallengeDaily);
        // Challenge 5 can be met without an event, so finding it recorded after the reset shows
        // that UpdateAchievementStatus ran.
        EXPECT_TRUE(User().Challenge->IsFinished(5)) << "the status step did not run";
    }

    // Neither number matches a case of the switch: nothing may be counted, but the status step
    // must still follow.
    for (const int32_t type : {14, -1}) {
        SCOPED_TRACE(type);
        *User().Achievement = AchievementSave();
        *User().Challenge = ChallengeSave();
        SetSlots(kSlots);
        // Taken after the reset and before the call, so any difference comes from the event
        // itself.
        const auto achievement = stored(*User().Achievement);
        const auto daily = stored(*User().ChallengeDaily);
        Manager().UpdateAchievement(static_cast<AchievementType>(type), 12, 3);
        EXPECT_EQ(stored(*User().Achievement), achievement);
        EXPECT_EQ(stored(*User().ChallengeDaily), daily);
        EXPECT_TRUE(User().Challenge->IsFinished(5)) << "the status step did not run";
    }
    // Covers the calls of both loops: none of them may have created the user save file.
    EXPECT_FALSE(engine::PersistentData::Exists(SaveName::UserSave)) << "the dispatcher saved the user save";
}

// One clear of spot 12 reaches three totals at once. They are announced by falling priority, then
// by rising id: 32 with priority 5 comes first, then 30 before 31, although the table lists 31
// ahead of 30. Challenge 33 wants two clears and stays out.
TEST_F(UserManagerAchievementTest, TotalsReachedInOneEventAreAnnouncedInTheOrderTheyAreOffered) {
    Master().Challenge = Table<ChallengeMaster>({
        Row(31, Total, ChallengeType::PuzzleClearCount, 12, 1, 1),
        Row(30, Total, ChallengeType::PuzzleContinuousClear, 0, 1, 1),
        Row(32, Total, ChallengeType::PuzzleClearCount, 12, 1, 5),
        Row(33, Total, ChallengeType::PuzzleClearCount, 12, 2, 9),  // not yet
    });
    AddTexts({{"challenge_30", "Thirty"}, {"challenge_31", "Thirty-one"}, {"challenge_32", "Thirty-two"}});
    // Fetched once before the event and read again after it, which shows that the combined flag
    // follows later changes without being fetched anew.
    const auto lit = Notices().AchievedAllChallenge();
    EXPECT_FALSE(lit->Value());

    Manager().UpdateAchievement(AchievementType::PuzzleClear, 12, 1);
    // The leading 1 is the notice type of a total challenge.
    const std::vector<std::pair<int32_t, std::string>> expected = {
        {1, "Thirty-two"}, {1, "Thirty"}, {1, "Thirty-one"}};
    EXPECT_EQ(Queued(), expected);
    EXPECT_EQ(StoredQueue(), Notices().Queue()) << "each notice writes the notification file";
    EXPECT_TRUE(Notices().AchievedChallenge().Value());
    EXPECT_TRUE(lit->Value());

    // Nothing new reached: no notice, no write, and the lit flags stay lit.
    Notices().SetAchievedWeeklyChallenge(true);
    // With the file gone, a write made by the next event would bring it back, so its absence
    // afterwards proves that nothing was written.
    ASSERT_TRUE(engine::PersistentData::Delete(SaveName::Notification));
    // Sets an achievement flag that no row in this table asks about, so the status step runs with
    // nothing newly reached.
    Manager().UpdateAchievement(AchievementType::MapAction, 0, 0);
    EXPECT_EQ(Queued(), expected);
    EXPECT_FALSE(engine::PersistentData::Exists(SaveName::Notification));
    EXPECT_TRUE(Notices().AchievedChallenge().Value());
    // Lit by hand with no weekly slot finished, so it would be out by now if the step recomputed
    // badges instead of just lighting them.
    EXPECT_TRUE(Notices().AchievedWeeklyChallenge().Value());
    EXPECT_FALSE(Notices().AchievedDailyChallenge().Value());
}

// The title draws on three sources: ${spot} is the slot's own spot 12 looked up as "Old Harbour",
// ${X} is the target count 2 and ${Y} is the row's target id 7.
TEST_F(UserManagerAchievementTest, AFinishedDailySlotIsAnnouncedOnceWithItsTitleFilledIn) {
    Master().Challenge = Table<ChallengeMaster>({Row(40, Daily, ChallengeType::DailyPuzzleClear, 7, 2)});
    AddTexts({{"challenge_40", "Clear ${spot} ${X} times (${Y})"}, {"spot_12", "Old Harbour"}});
    SetSlots("[[[40, 12, 0, 0, false, false]], 0, [], 0]");

    // Progress goes from 0 to 1 of 2, so neither a notice nor a badge is due yet.
    Manager().UpdateAchievement(AchievementType::PuzzleClear, 12, 1);
    EXPECT_TRUE(Queued().empty());
    EXPECT_FALSE(Notices().AchievedDailyChallenge().Value());
    Manager().UpdateAchievement(AchievementType::PuzzleClear, 12, 1);
    // Type 2 marks a daily challenge, where the totals use 1.
    const std::vector<std::pair<int32_t, std::string>> once = {{2, "Clear Old Harbour 2 times (7)"}};
    EXPECT_EQ(Queued(), once);
    EXPECT_TRUE(Notices().AchievedDailyChallenge().Value());
    EXPECT_FALSE(Notices().AchievedWeeklyChallenge().Value());
    // A third clear finds the slot finished and its announcement already cleared, so the queue
    // does not grow.
    Manager().UpdateAchievement(AchievementType::PuzzleClear, 12, 1);
    EXPECT_EQ(Queued(), once);

    // A renewal throws the finished slot away unclaimed; the flag waits for the recomputation.
    ChallengeDailySave& daily = *User().ChallengeDaily;
    // The planted slots carry the stamp 0, which makes a renewal due.
    ASSERT_TRUE(daily.RefreshChallengeIfNeeded(*User().Spot));
    EXPECT_FALSE(daily.HasFinishedDaily());
    EXPECT_TRUE(Notices().AchievedDailyChallenge().Value());
    Manager().UpdateAchievementStatus();
    EXPECT_TRUE(Notices().AchievedDailyChallenge().Value()) << "the status step only ever lights a flag";
    // This recomputes the badges from the records as they stand, and is the call that can put one
    // out after the renewal.
    Notices().UpdateChallengeNotification(*User().Challenge, daily);
    EXPECT_FALSE(Notices().AchievedDailyChallenge().Value());
}

// Runs through the reasons a quest does not light the badge: items short, group not released,
// already completed. A quest that asks for nothing lights it.
TEST_F(UserManagerAchievementTest, TheQuestBadgeIsLitWhileAnOfferedQuestCanBeCompleted) {
    constexpr int32_t kMaterial = static_cast<int32_t>(ItemType::Material);
    // Quests name items by id, while the player's holdings are keyed by type and number: item 301
    // is material 1 and item 302 is material 2.
    Master().Item = Table<ItemMaster>({ItemMaster(301, kMaterial, 1), ItemMaster(302, kMaterial, 2)});
    Master().Quest = Table<QuestMaster>({
        QuestMaster(1, 1, 0, {301}, {2}, 0, 0, 0, 0),
        QuestMaster(2, 1, 4, {}, {}, 0, 0, 0, 0),  // nothing asked, but group 4 is never released
        QuestMaster(3, 1, 0, {301, 302}, {1, 1}, 0, 0, 0, 0),
    });
    // Lit beforehand, so the false below shows the call put the badge out and did not merely leave
    // it alone.
    Notices().SetQuest(true);
    Manager().UpdateQuestNotification();
    EXPECT_FALSE(Notices().Quest().Value()) << "no offered quest can be completed";

    // One of each material satisfies quest 3, while quest 1 still lacks one of the two it wants,
    // so the badge must come from quest 3.
    User().ManagedItem->Add(kMaterial, 1, 1);
    User().ManagedItem->Add(kMaterial, 2, 1);
    Manager().UpdateQuestNotification();
    EXPECT_TRUE(Notices().Quest().Value()) << "quest 3 has all it asks for";

    Master().Quest = Table<QuestMaster>({QuestMaster(4, 1, 0, {}, {}, 0, 0, 0, 0)});
    // Put out first, because the previous step left it lit and the next check would otherwise pass
    // without the call doing anything.
    Notices().SetQuest(false);
    Manager().UpdateQuestNotification();
    EXPECT_TRUE(Notices().Quest().Value()) << "a quest that asks for nothing";
    // Completing quest 4 takes away the one quest in the table, so the badge goes out even though
    // nothing was asked for.
    User().Quest->AddClearedQuest(4);
    Manager().UpdateQuestNotification();
    EXPECT_FALSE(Notices().Quest().Value()) << "a completed quest is not offered";
}

}  // namespace
