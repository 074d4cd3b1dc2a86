#pragma once

#include <cstdint>

// What the home header and the shop show of the hearts.
struct HeartData {
    std::int32_t CurrentHeart = 0;
    std::int32_t MaxHeart = 0;
    std::int32_t TimeToRecoverSec = 0;
};

// The heart record: the play stamina that a stage costs and that comes back one heart per period up to
// the maximum. Only the count at the last settlement and the tick of the next heart are kept; the current
// count is derived from them on every reading, so a record left alone for hours reads full without being
// touched. Time is the device's UTC clock in ticks of 100 ns since 0001-01-01, not the server-aware clock.
//
// A check value over the base count and the tick is kept with them. A record whose check fails (changed
// outside the game), or whose base lies outside what the game can grant (0 to kLimit, or to the maximum
// when that is higher), is reset on its next reading, silently: no hearts, the first one an hour later.
// Every count and tick is worked in 64 bits and what is stored is held to those ranges, so a record at
// the ends of its types reads, waits and settles without overflowing.
// The record never saves itself: its callers save the user save after each change. Main thread only.
class StaminaSave {
public:
    // The most hearts the record holds when granted hearts may go beyond the maximum.
    static constexpr std::int32_t kLimit = 9999;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    // Stored, in this order.
    std::int32_t SaveHash = 0;
    std::int32_t BaseStamina = 0;
    // 0: not recovering.
    std::int64_t NextRecoveredTick = 0;
    std::int32_t MaxStamina = 0;

    // A full record: `max` hearts, one more every `recoverSec` seconds once below the maximum.
    static StaminaSave Create(std::int32_t max, std::int32_t recoverSec);
    // Applies a new level's maximum or a new period. A base above a lowered maximum stays, and no
    // recovery runs until the count is below the new maximum again.
    void SetMaxStamina(std::int32_t max, std::int32_t recoverSec);

    // The device's UTC now in ticks.
    static std::int64_t CurrentTick();
    std::int32_t CalcCurrentStamina();
    std::int32_t CalcCurrentStamina(std::int64_t currentTick);
    // Whole seconds until the next heart; 0 when full, not recovering or without a period.
    std::int32_t CalcRemainNextRecoverSeconds();
    std::int32_t CalcRemainNextRecoverSeconds(std::int64_t currentTick);
    // The tick at which recovery reaches the maximum; 0 when the base is at or above it.
    std::int64_t CalcFullRecoverTick(std::int64_t currentTick) const;
    std::int32_t CalcRemainFullRecoverSeconds(std::int64_t currentTick) const;

    // Adds hearts, settling the current count. Without allowExceedMax the count stops at the maximum
    // (nothing changes when it is already there); with it, at kLimit.
    void Recover(std::int32_t count, bool allowExceedMax);
    // Takes hearts, never below 0; callers check first that enough are held. The running period goes on,
    // or a new one starts when the count falls below the maximum from at or above it.
    void Consume(std::int32_t count);
    void RecoverFull();
    // A record below its maximum that is not recovering restarts recovery from now, showing the same count.
    // A record whose check fails is reset first (see the class comment), and so is not repaired.
    void ValidateAndFix();
    bool IsHeartMax();
    HeartData GetHeartData();

    // Whole seconds from `before` to `after`, truncated toward zero and held to the 32-bit range.
    static std::int32_t ElapsedSeconds(std::int64_t before, std::int64_t after);

    // The check value of BaseStamina and NextRecoveredTick under the installed ItemCheckSettings.
    std::int32_t CalcHash() const;
    // Resets a record whose check value does not match or whose base is out of range (see the class
    // comment).
    void Validate();

    std::int32_t SecondsForRecover() const { return _secondsForRecover; }

    bool operator==(const StaminaSave&) const = default;

private:
    // The most hearts the game grants: kLimit, or the maximum when that is higher.
    std::int32_t MostHearts() const;
    std::int32_t InRecordRange(std::int64_t hearts) const;

    // Not stored: a record just read has 0 until SetMaxStamina gives it its period.
    std::int32_t _secondsForRecover = 0;
};
