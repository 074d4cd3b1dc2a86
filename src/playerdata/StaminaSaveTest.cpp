/*
 * Drives the heart record through full, spent, granted, stalled, altered and extreme states and
 * compares hearts, waits and ticks with exact numbers. Most tests build a record in a chosen
 * state, move the fixture's clock if time matters, call one operation and then read the count, the
 * next tick and the check value. Reading the count is not passive: it validates first and resets a
 * record that fails, so a setup must leave a matching check value unless the reset is what is
 * being tested. The last tests cover the saved form, the period that is lost in it, and a save
 * that fails halfway.
 */
#include "playerdata/StaminaSave.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <string>

#include "engine/codec/Serializer.h"
#include "engine/platform/PersistentData.h"
#include "engine/testing/ByteLiterals.h"
#include "playerdata/ItemCheckSettings.h"
#include "playerdata/testing/PlayerDataFixture.h"

namespace {

using engine::codec::Serializer;
using engine::testing::Hex;

constexpr std::int64_t kSecond = StaminaSave::TicksPerSecond;

// The expectations compare ticks exactly, so they rely on time standing still between calls to
// Wait: the tick an operation read inside itself must equal the Now() evaluated afterwards.
class StaminaSaveTest : public playerdata_testing::PlayerDataFixture {
protected:
    static std::int64_t Now() { return StaminaSave::CurrentTick(); }

    // A record settled at `base` hearts with the next one at `nextTick`, its check value renewed.
    static StaminaSave Settled(std::int32_t base, std::int32_t max, std::int32_t period,
                               std::int64_t nextTick) {
        // Create is used for the period, which is private; the base and the tick it sets are
        // overwritten below.
        StaminaSave save = StaminaSave::Create(max, period);
        save.BaseStamina = base;
        save.NextRecoveredTick = nextTick;
        // Has to follow both assignments, since the check value covers the base and the tick. With
        // a stale one the first reading would reset the record to no hearts and a one-hour wait,
        // hiding the state the test asked for.
        save.SaveHash = save.CalcHash();
        return save;
    }

    void Wait(std::int64_t seconds) { Clock().Advance(static_cast<double>(seconds)); }
};

TEST_F(StaminaSaveTest, TheClockIsTheDevicesUtcInTicksOf100NanosecondsSinceYearOne) {
    // 2024-01-01 00:00 UTC, the fixture's device time.
    EXPECT_EQ(Now(), 638'396'640'000'000'000);
    Wait(90);
    EXPECT_EQ(Now(), 638'396'640'000'000'000 + 90 * kSecond);
    // One tick short of 25 s counts as 24 whole seconds.
    EXPECT_EQ(StaminaSave::ElapsedSeconds(0, 25 * kSecond - 1), 24);
    // A reversed span stays negative here; it is the callers that cut negative waits to 0.
    EXPECT_EQ(StaminaSave::ElapsedSeconds(25 * kSecond, 0), -25);
}

TEST_F(StaminaSaveTest, AFullRecordHasNothingToRecover) {
    StaminaSave save = StaminaSave::Create(5, 1800);
    EXPECT_EQ(save.BaseStamina, 5);
    EXPECT_EQ(save.MaxStamina, 5);
    EXPECT_EQ(save.NextRecoveredTick, 0);
    EXPECT_TRUE(save.IsHeartMax());
    const HeartData data = save.GetHeartData();
    EXPECT_EQ(data.CurrentHeart, 5);
    EXPECT_EQ(data.MaxHeart, 5);
    EXPECT_EQ(data.TimeToRecoverSec, 0);
    // This 0 means "nothing to recover", not a point in time.
    EXPECT_EQ(save.CalcFullRecoverTick(Now()), 0);
    // The 0 from the full tick minus now is a huge negative span. It is held to the lowest 32-bit
    // value and then raised to 0.
    EXPECT_EQ(save.CalcRemainFullRecoverSeconds(Now()), 0);
}

TEST_F(StaminaSaveTest, AConsumedHeartComesBackOnePeriodLaterToTheTick) {
    StaminaSave save = StaminaSave::Create(5, 1800);
    const std::int64_t start = Now();
    // The count was at the maximum, so no period was running and a whole one of 1800 s starts now.
    save.Consume(1);
    EXPECT_EQ(save.BaseStamina, 4);
    EXPECT_EQ(save.NextRecoveredTick, start + 1800 * kSecond);
    EXPECT_EQ(save.GetHeartData().TimeToRecoverSec, 1800);
    // A tick before the heart is due the base is returned as it is. At the due tick the sum is 4 +
    // 1 + 0 / 1800 = 5.
    EXPECT_EQ(save.CalcCurrentStamina(start + 1800 * kSecond - 1), 4);
    // At the very tick of the next heart it has arrived.
    EXPECT_EQ(save.CalcCurrentStamina(start + 1800 * kSecond), 5);
    Wait(1800);
    // The stored base is still 4; only the derived count has reached 5.
    EXPECT_TRUE(save.IsHeartMax());
    EXPECT_EQ(save.GetHeartData().TimeToRecoverSec, 0);
}

TEST_F(StaminaSaveTest, TheCountIsDerivedFromTheBaseAndTheTimeSinceTheNextHeart) {
    StaminaSave save = Settled(2, 5, 600, Now() - 1000 * kSecond);
    // 2 + the heart due 1000 s ago + one more period of 600 s.
    EXPECT_EQ(save.CalcCurrentStamina(), 4);
    // The next heart was due 1000 s ago, and two have come since the base: -1000 + 2 * 600 = 200.
    EXPECT_EQ(save.CalcRemainNextRecoverSeconds(), 200);
    // Worked from the base: two periods follow the next heart's tick, so -1000 + 1200 = 200. It
    // equals the wait above because just one heart is missing.
    EXPECT_EQ(save.CalcRemainFullRecoverSeconds(Now()), 200);
    EXPECT_EQ(save.CalcFullRecoverTick(Now()), Now() + 200 * kSecond);
    Wait(200);
    // 1200 s past the tick gives 2 + 1 + 1200 / 600 = 5.
    EXPECT_EQ(save.CalcCurrentStamina(), 5);
    // Recovery never passes the maximum, however long the record waits.
    Wait(100'000);
    // Uncapped this would be 2 + 1 + 101200 / 600 = 171.
    EXPECT_EQ(save.CalcCurrentStamina(), 5);
}

TEST_F(StaminaSaveTest, RecoverSettlesTheCountAndKeepsTheRunningPeriod) {
    const struct {
        const char* name;
        // The stored base, not the count: 1000 s past the tick at 600 s a heart adds two, so 2
        // reads as 4 and 1 reads as 3.
        std::int32_t base;
        std::int32_t count;
        bool allowExceedMax;
        std::int32_t expectedBase;
        bool recovering;
    } cases[] = {
        // From 4 of 5 with 200 s left (base 2, next heart 1000 s ago, period 600 s).
        {"beyond the maximum", 2, 3, true, 7, false},
        {"up to the maximum only", 2, 3, false, 5, false},
        {"exactly to the maximum", 2, 1, true, 5, false},
        // From 3 of 5 with 200 s left.
        {"still below the maximum", 1, 1, true, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StaminaSave save = Settled(c.base, 5, 600, Now() - 1000 * kSecond);
        save.Recover(c.count, c.allowExceedMax);
        EXPECT_EQ(save.BaseStamina, c.expectedBase);
        EXPECT_EQ(save.NextRecoveredTick != 0, c.recovering);
        // The hearts earned by waiting are now part of the base. If the old tick had stayed in
        // place, they would be counted a second time here.
        EXPECT_EQ(save.CalcCurrentStamina(), c.expectedBase);
        if (c.recovering) {
            // The heart that was due in 200 s still is, to the second.
            EXPECT_EQ(save.NextRecoveredTick, Now() + 200 * kSecond);
            EXPECT_EQ(save.CalcRemainNextRecoverSeconds(), 200);
        }
        // A change that did not renew the check value would cost the player all hearts at the next
        // reading.
        EXPECT_EQ(save.CalcHash(), save.SaveHash);
    }
}

TEST_F(StaminaSaveTest, GrantedHeartsStopAtTheLimitAndRecoveryWaitsUntilBelowTheMaximum) {
    StaminaSave save = StaminaSave::Create(5, 1800);
    // 5 + 20000 is cut to 9999, the highest base that validation accepts for a maximum of 5.
    save.Recover(20000, true);
    EXPECT_EQ(save.BaseStamina, StaminaSave::kLimit);
    save.Recover(3, false);  // full already and no exceeding: nothing changes
    EXPECT_EQ(save.BaseStamina, 9999);

    save.Consume(1);
    EXPECT_EQ(save.BaseStamina, 9998);
    // 9998 is still above the maximum of 5, so spending a heart starts no period.
    EXPECT_EQ(save.NextRecoveredTick, 0);

    StaminaSave full = StaminaSave::Create(5, 1800);
    full.Consume(5);
    EXPECT_EQ(full.BaseStamina, 0);
    EXPECT_EQ(full.NextRecoveredTick, Now() + 1800 * kSecond);

    StaminaSave few = Settled(2, 5, 600, Now() + 300 * kSecond);
    // 2 - 7 is held at 0. The count was already below the maximum, so the 300 s left are kept
    // instead of a new 600 s.
    few.Consume(7);
    EXPECT_EQ(few.BaseStamina, 0);
    // The running period goes on.
    EXPECT_EQ(few.NextRecoveredTick, Now() + 300 * kSecond);
}

TEST_F(StaminaSaveTest, ALoweredMaximumKeepsTheBaseAndRecoveryRestartsBelowIt) {
    StaminaSave save = StaminaSave::Create(8, 600);
    // Base, tick and check value stay untouched, and the maximum is outside the check, so the
    // record remains valid without a new check value.
    save.SetMaxStamina(5, 600);
    EXPECT_EQ(save.CalcCurrentStamina(), 8);
    EXPECT_TRUE(save.IsHeartMax());
    // 8 - 3 leaves exactly the maximum, which still counts as full; the next heart spent is the
    // one that starts the period.
    save.Consume(3);
    EXPECT_EQ(save.BaseStamina, 5);
    EXPECT_EQ(save.NextRecoveredTick, 0);
    save.Consume(1);
    EXPECT_EQ(save.NextRecoveredTick, Now() + 600 * kSecond);
}

TEST_F(StaminaSaveTest, RepairAndRefillOfARecordThatStoppedRecovering) {
    StaminaSave stalled = Settled(3, 5, 600, 0);
    EXPECT_EQ(stalled.CalcCurrentStamina(), 3);
    // A tick of 0 lies far in the past, so the wait comes out negative and is cut to 0 although
    // the record is not full.
    EXPECT_EQ(stalled.CalcRemainNextRecoverSeconds(), 0);
    stalled.ValidateAndFix();
    // One heart moves from the base to the tick: 2 plus the heart due now reads as 3, and the
    // following one is a whole period away.
    EXPECT_EQ(stalled.BaseStamina, 2);
    EXPECT_EQ(stalled.CalcCurrentStamina(), 3);
    EXPECT_EQ(stalled.CalcRemainNextRecoverSeconds(), 600);
    const StaminaSave fixed = stalled;
    stalled.ValidateAndFix();  // recovering now: nothing to repair
    EXPECT_EQ(stalled, fixed);

    // The base cannot go below 0, so here the heart due now is not offset and an empty record
    // reads 1 after the repair.
    StaminaSave empty = Settled(0, 5, 600, 0);
    empty.ValidateAndFix();
    EXPECT_EQ(empty.CalcCurrentStamina(), 1);

    stalled.RecoverFull();
    EXPECT_EQ(stalled.BaseStamina, 5);
    EXPECT_EQ(stalled.NextRecoveredTick, 0);
    EXPECT_EQ(stalled.CalcHash(), stalled.SaveHash);
}

TEST_F(StaminaSaveTest, AFieldChangedOutsideTheGameEmptiesTheHeartsForAnHour) {
    const struct {
        const char* name;
        // Changes one field and leaves the old check value in place.
        void (*tamper)(StaminaSave&);
    } cases[] = {
        {"base raised", [](StaminaSave& s) { s.BaseStamina = 99; }},
        {"next heart moved", [](StaminaSave& s) { s.NextRecoveredTick -= 3600 * kSecond; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ticks are set relative to Now() because each case moves the shared clock on by an hour.
        StaminaSave save = Settled(2, 5, 600, Now() + 100 * kSecond);
        c.tamper(save);
        EXPECT_EQ(save.CalcCurrentStamina(), 0);
        EXPECT_EQ(save.NextRecoveredTick, Now() + 3600 * kSecond);
        // The wait follows the reset tick, so it is 3600 s even though the period is 600 s.
        EXPECT_EQ(save.CalcRemainNextRecoverSeconds(), 3600);
        // Valid again from then on.
        EXPECT_EQ(save.CalcHash(), save.SaveHash);
        Wait(3600);
        // The reset base of 0 plus the heart that has just come due.
        EXPECT_EQ(save.CalcCurrentStamina(), 1);
    }
    // The maximum is not covered by the check.
    StaminaSave save = StaminaSave::Create(5, 600);
    // The check value still matches with 6, so the record reads its base of 5 and is not reset.
    save.MaxStamina = 6;
    EXPECT_EQ(save.CalcCurrentStamina(), 5);
}

TEST_F(StaminaSaveTest, TheRepairChecksARecordChangedOutsideTheGameBeforeItRenewsTheCheckValue) {
    // A stalled record of 1 of 5 whose base was raised to 4 by hand reads as the check says, whether the
    // login's repair runs first or not.
    for (const bool repairFirst : {false, true}) {
        SCOPED_TRACE(repairFirst ? "repaired, then read" : "read");
        StaminaSave save = Settled(1, 5, 600, 0);
        save.BaseStamina = 4;
        // Were the repair to run before the check, it would store 3 with a heart due now and a
        // fresh check value, and the raised count of 4 would pass as genuine.
        if (repairFirst) save.ValidateAndFix();
        EXPECT_EQ(save.CalcCurrentStamina(), 0);
        EXPECT_EQ(save.NextRecoveredTick, Now() + 3600 * kSecond);
        EXPECT_EQ(save.CalcRemainNextRecoverSeconds(), 3600);
        EXPECT_EQ(save.CalcHash(), save.SaveHash);
    }
}

TEST_F(StaminaSaveTest, ABaseOutsideWhatTheGameCanGrantFailsTheCheck) {
    // Check values that match: the record was made outside the game with the check's constants.
    const struct {
        const char* name;
        std::int32_t base;
        std::int32_t max;
        // Only zero or not zero matters: 0 is a stalled record, anything else becomes a heart due
        // 60 s from now.
        std::int64_t nextTick;
        bool valid;
    } cases[] = {
        {"no hearts", 0, 5, 1, true},
        {"the limit of granted hearts", StaminaSave::kLimit, 5, 0, true},
        {"a maximum above the limit, full", 20000, 20000, 0, true},
        {"below zero", -1, 5, 0, false},
        {"the lowest integer, stalled", std::numeric_limits<std::int32_t>::min(), 5, 0, false},
        {"the lowest integer, recovering", std::numeric_limits<std::int32_t>::min(), 5, 1, false},
        {"above the limit", StaminaSave::kLimit + 1, 5, 0, false},
        {"above a maximum above the limit", 20001, 20000, 0, false},
        {"the highest integer", std::numeric_limits<std::int32_t>::max(), 5, 0, false},
    };
    for (const auto& c : cases) {
        for (const bool repairFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (repairFirst ? ", repaired at the title" : ", read"));
            // The check value is computed over the odd base itself and therefore matches, which
            // leaves the range test as the only thing that can reject the record.
            StaminaSave save = Settled(c.base, c.max, 600, c.nextTick == 0 ? 0 : Now() + 60 * kSecond);
            // The valid cases pass through unchanged: one is already recovering and the other two
            // are at or above their maximum.
            if (repairFirst) save.ValidateAndFix();
            const std::int32_t current = save.CalcCurrentStamina();
            if (c.valid) {
                EXPECT_EQ(current, c.base);
            } else {
                EXPECT_EQ(current, 0);
                EXPECT_EQ(save.BaseStamina, 0);
                EXPECT_EQ(save.NextRecoveredTick, Now() + 3600 * kSecond);
            }
            EXPECT_EQ(save.CalcHash(), save.SaveHash);
        }
    }
}

TEST_F(StaminaSaveTest, HeartArithmeticAtTheEndsOfItsTypesStaysWithinTheRecord) {
    constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kTickMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kTickMax = std::numeric_limits<std::int64_t>::max();

    // A next heart at the first tick there is: long due, so the record reads full.
    StaminaSave past = Settled(2, 5, 600, kTickMin);
    // Now minus the lowest tick does not fit 64 bits and is held at the highest value, then the
    // seconds at the highest 32-bit one. The hearts that gives are capped at 5.
    EXPECT_EQ(past.CalcCurrentStamina(), 5);
    EXPECT_EQ(past.CalcRemainNextRecoverSeconds(), 0);
    EXPECT_EQ(past.CalcRemainFullRecoverSeconds(Now()), 0);
    EXPECT_EQ(StaminaSave::ElapsedSeconds(kTickMin, Now()), kIntMax);
    EXPECT_EQ(StaminaSave::ElapsedSeconds(kTickMax, kTickMin), kIntMin);

    // At the last tick there is: never due, and the waits read as long as they can.
    StaminaSave future = Settled(2, 5, 600, kTickMax);
    EXPECT_EQ(future.CalcCurrentStamina(), 2);
    // Two more periods are added to the last tick, and the sum stays there instead of wrapping to
    // a negative tick.
    EXPECT_EQ(future.CalcFullRecoverTick(Now()), kTickMax);
    EXPECT_EQ(future.CalcRemainNextRecoverSeconds(), kIntMax);
    EXPECT_EQ(future.CalcRemainFullRecoverSeconds(Now()), kIntMax);
    // The wait is carried in 32-bit seconds, so settling moves the next heart from the last tick
    // to about 68 years from now.
    future.Consume(1);
    EXPECT_EQ(future.BaseStamina, 1);
    EXPECT_EQ(future.CalcHash(), future.SaveHash);

    // A maximum at either end of the integers.
    StaminaSave huge = Settled(0, 5, 1800, Now());
    huge.SetMaxStamina(kIntMax, 1800);
    EXPECT_EQ(huge.CalcCurrentStamina(), 1);
    // 2147483646 periods of 1800 s exceed the 64-bit ticks, so the full tick is held at the end.
    EXPECT_EQ(huge.CalcFullRecoverTick(Now()), kTickMax);
    // Still exact, because this wait is worked forward from the next heart's tick and not back
    // from the full tick: 0 + 1 * 1800.
    EXPECT_EQ(huge.CalcRemainNextRecoverSeconds(), 1800);
    EXPECT_EQ(huge.CalcRemainFullRecoverSeconds(Now()), kIntMax);
    huge.Recover(kIntMax, true);
    EXPECT_EQ(huge.BaseStamina, StaminaSave::kLimit);
    StaminaSave none = Settled(0, 5, 1800, Now());
    none.SetMaxStamina(kIntMin, 1800);
    // A base of 0 is above the negative maximum, so the record counts as full and gains nothing.
    EXPECT_EQ(none.CalcCurrentStamina(), 0);
    EXPECT_TRUE(none.IsHeartMax());

    // Counts at the ends of the integers: what is held stays between none and the limit.
    const struct {
        const char* name;
        bool consume;
        std::int32_t count;
        std::int32_t expectedBase;
        bool recovering;
    } counts[] = {
        {"grant of the most", false, kIntMax, StaminaSave::kLimit, false},
        {"grant of the least", false, kIntMin, 0, true},
        {"cost of the most", true, kIntMax, 0, true},
        {"cost of the least", true, kIntMin, StaminaSave::kLimit, false},
    };
    for (const auto& c : counts) {
        SCOPED_TRACE(c.name);
        // Reads as 3 with 100 s to go. A negative count reverses the operation: a cost of the
        // lowest integer gives 3 + 2147483648, worked in 64 bits and held at 9999.
        StaminaSave save = Settled(3, 5, 600, Now() + 100 * kSecond);
        if (c.consume) {
            save.Consume(c.count);
        } else {
            save.Recover(c.count, true);
        }
        EXPECT_EQ(save.BaseStamina, c.expectedBase);
        EXPECT_EQ(save.NextRecoveredTick != 0, c.recovering);
        EXPECT_EQ(save.CalcHash(), save.SaveHash);
        // The record written is one the check takes.
        EXPECT_EQ(save.CalcCurrentStamina(), c.expectedBase);
    }
}

TEST_F(StaminaSaveTest, TheCheckValueDependsOnTheInstalledConstants) {
    const StaminaSave save = Settled(3, 5, 600, Now() + 42 * kSecond);
    ItemCheckSettings other = ItemCheckSettings::Current();
    other.HeartAddend += 1;
    ItemCheckSettings::Configure(other);
    // Calls CalcHash directly, since reading the count would take the mismatch for an altered
    // record and reset it.
    EXPECT_NE(save.CalcHash(), save.SaveHash);
    ItemCheckSettings::Reset();
    // With no constants installed the check value cannot be computed, and the error reaches the
    // caller instead of a default being used.
    EXPECT_THROW(save.CalcHash(), ItemCheckSettingsError);
}

TEST_F(StaminaSaveTest, WithoutItsPeriodARecordStaysAtItsBase) {
    StaminaSave save = Settled(2, 5, 600, Now() - 5000 * kSecond);
    const StaminaSave read = Serializer::Deserialize<StaminaSave>(Serializer::Serialize(save));
    // A copy that can be changed is needed because even the readings are non-const: they may reset
    // the record.
    StaminaSave copy = read;
    EXPECT_EQ(copy.SecondsForRecover(), 0);
    // With its period the record would read full, as 2 + 1 + 5000 / 600 passes 5. A period of 0
    // returns the base before the division by it.
    EXPECT_EQ(copy.CalcCurrentStamina(), 2);
    EXPECT_EQ(copy.CalcRemainNextRecoverSeconds(), 0);
    EXPECT_EQ(copy.CalcRemainFullRecoverSeconds(Now()), 0);
    copy.SetMaxStamina(5, 600);
    // The period is not part of the check, so supplying it keeps the record valid, and the time
    // waited before the save counts again.
    EXPECT_EQ(copy.CalcCurrentStamina(), 5);
}

TEST_F(StaminaSaveTest, SavedFormIsFourIntegersAndReadingKeepsTheStoredCheckValue) {
    StaminaSave save;
    save.SaveHash = -7;
    save.BaseStamina = 3;
    save.NextRecoveredTick = 638'396'640'000'000'000;  // 0x08dc0a5c9900c000
    save.MaxStamina = 5;
    // Pins the order of the fields as well as their encoding; reordering them in the formatter
    // would make existing saves read wrongly.
    EXPECT_EQ(Serializer::Serialize(save),
              Hex({0x94, 0xf9, 0x03, 0xcf, 0x08, 0xdc, 0x0a, 0x5c, 0x99, 0x00, 0xc0, 0x00, 0x05}));

    const StaminaSave read = Serializer::Deserialize<StaminaSave>(Serializer::Serialize(save));
    // Comes back as stored because nothing here reads the count, which is what would compare it
    // with the fields.
    EXPECT_EQ(read.SaveHash, -7);
    EXPECT_EQ(read.BaseStamina, 3);
    EXPECT_EQ(read.NextRecoveredTick, save.NextRecoveredTick);
    EXPECT_EQ(read.MaxStamina, 5);

    // Longer forms are cut, shorter ones read 0 for what is missing; nil is no record.
    const StaminaSave longer =
        Serializer::Deserialize<StaminaSave>(Hex({0x95, 0x01, 0x02, 0x03, 0x04, 0x05}));
    EXPECT_EQ(longer.MaxStamina, 4);
    const StaminaSave shorter = Serializer::Deserialize<StaminaSave>(Hex({0x92, 0x01, 0x02}));
    EXPECT_EQ(shorter.BaseStamina, 2);
    EXPECT_EQ(shorter.NextRecoveredTick, 0);
    EXPECT_EQ(shorter.MaxStamina, 0);
    // A null pointer lets a caller tell an absent record from one whose fields are all 0.
    EXPECT_EQ(Serializer::Deserialize<std::shared_ptr<StaminaSave>>(Hex({0xc0})), nullptr);
}

TEST_F(StaminaSaveTest, AnInterruptedSaveLeavesTheOldRecordReadableAndSaysSo) {
    using engine::FileOperation;
    const struct {
        const char* step;
        FileOperation operation;
        Nimbel::SaveError error;
    } steps[] = {
        {"write of the temporary file", FileOperation::Write, Nimbel::SaveError::WriteTemporary},
        {"replace of the old file", FileOperation::Replace, Nimbel::SaveError::Replace},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        User().Heart = std::make_shared<StaminaSave>(StaminaSave::Create(5, 1800));
        // Puts a good record of 5 hearts on disk first; without it there would be no old one for
        // the failed save to leave behind.
        ASSERT_TRUE(User().Save());

        User().Heart->Consume(2);
        // Armed only after the first save, which would otherwise take the failure itself.
        engine::PersistentData::FailNext(step.operation);
        const Nimbel::SaveStatus status = User().Save();
        EXPECT_EQ(status.error, step.error);

        const auto read = SavedHeart();
        ASSERT_NE(read, nullptr);
        // Memory holds 3 by now, so 5 shows that the failed save did not reach the stored record.
        EXPECT_EQ(read->BaseStamina, 5);
        EXPECT_EQ(read->CalcHash(), read->SaveHash);
        // The next save goes through.
        ASSERT_TRUE(User().Save());
        // The failed save left the record in memory as it was, so the two hearts spent are written
        // now.
        EXPECT_EQ(SavedHeart()->BaseStamina, 3);
    }
}

}  // namespace
