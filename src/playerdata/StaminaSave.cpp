#include "playerdata/StaminaSave.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "playerdata/ItemCheckSettings.h"
#include "store/SaturatingCount.h"

namespace {

using store::SaturatingAdd;
using store::SaturatingCast;
using store::SaturatingMultiply;
using store::SaturatingSubtract;

constexpr std::int64_t kTicksPerMinute = 60 * StaminaSave::TicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

std::int64_t SecondsToTicks(std::int64_t seconds) {
    return SaturatingMultiply(seconds, StaminaSave::TicksPerSecond);
}

// `periods` recovery periods of `secondsForRecover` each, in ticks.
std::int64_t PeriodTicks(std::int32_t secondsForRecover, std::int64_t periods) {
    return SecondsToTicks(SaturatingMultiply<std::int64_t>(secondsForRecover, periods));
}

std::int32_t WholeSeconds(std::int64_t ticks) {
    return SaturatingCast<std::int32_t>(ticks / StaminaSave::TicksPerSecond);
}

}  // namespace

StaminaSave StaminaSave::Create(std::int32_t max, std::int32_t recoverSec) {
    StaminaSave save;
    save.MaxStamina = max;
    save.BaseStamina = max;
    save._secondsForRecover = recoverSec;
    save.NextRecoveredTick = 0;
    save.SaveHash = save.CalcHash();
    return save;
}

void StaminaSave::SetMaxStamina(std::int32_t max, std::int32_t recoverSec) {
    MaxStamina = max;
    _secondsForRecover = recoverSec;
}

std::int64_t StaminaSave::CurrentTick() {
    return engine::Engine::Instance().GetTime().UtcNowTicks();
}

std::int32_t StaminaSave::CalcCurrentStamina() {
    return CalcCurrentStamina(CurrentTick());
}

std::int32_t StaminaSave::CalcCurrentStamina(std::int64_t currentTick) {
    Validate();
    if (MaxStamina == 0) return 0;
    if (BaseStamina >= MaxStamina || NextRecoveredTick == 0 || currentTick < NextRecoveredTick)
        return BaseStamina;
    if (_secondsForRecover <= 0) return BaseStamina;
    // At the very tick of the next heart it has arrived.
    const std::int64_t elapsed = ElapsedSeconds(NextRecoveredTick, currentTick);
    const std::int64_t count = static_cast<std::int64_t>(BaseStamina) + 1 + elapsed / _secondsForRecover;
    return static_cast<std::int32_t>(std::min<std::int64_t>(count, MaxStamina));
}

std::int64_t StaminaSave::CalcFullRecoverTick(std::int64_t /*currentTick*/) const {
    if (BaseStamina >= MaxStamina) return 0;
    const std::int64_t periods = static_cast<std::int64_t>(MaxStamina) - BaseStamina - 1;
    return SaturatingAdd(NextRecoveredTick, PeriodTicks(_secondsForRecover, periods));
}

std::int32_t StaminaSave::CalcRemainNextRecoverSeconds() {
    return CalcRemainNextRecoverSeconds(CurrentTick());
}

std::int32_t StaminaSave::CalcRemainNextRecoverSeconds(std::int64_t currentTick) {
    // A record without its period never recovers, so no heart is on its way.
    if (_secondsForRecover <= 0) return 0;
    const std::int64_t full = CalcFullRecoverTick(currentTick);
    if (full <= 0) return 0;
    const std::int32_t current = CalcCurrentStamina(currentTick);
    if (current >= MaxStamina) return 0;
    // Heart number current + 1 comes (current - base) periods after the tick of the next heart: the same
    // as the full tick less the periods still to come after it, without the long way past the full tick,
    // which may lie beyond the last tick there is.
    const std::int64_t next =
        SaturatingAdd(SaturatingSubtract(NextRecoveredTick, currentTick),
                      PeriodTicks(_secondsForRecover, static_cast<std::int64_t>(current) - BaseStamina));
    return std::max(0, WholeSeconds(next));
}

std::int32_t StaminaSave::CalcRemainFullRecoverSeconds(std::int64_t currentTick) const {
    if (_secondsForRecover <= 0) return 0;
    return std::max(0, WholeSeconds(SaturatingSubtract(CalcFullRecoverTick(currentTick), currentTick)));
}

void StaminaSave::Recover(std::int32_t count, bool allowExceedMax) {
    const std::int64_t now = CurrentTick();
    const std::int32_t current = CalcCurrentStamina(now);
    const std::int64_t sum = static_cast<std::int64_t>(current) + count;
    if (current < MaxStamina && sum < MaxStamina) {
        // The running period goes on: the next heart still comes when it was due.
        NextRecoveredTick = SaturatingAdd(now, SecondsToTicks(CalcRemainNextRecoverSeconds(now)));
        BaseStamina = InRecordRange(sum);
    } else if (current < MaxStamina) {
        BaseStamina = InRecordRange(std::min<std::int64_t>(sum, allowExceedMax ? kLimit : MaxStamina));
        NextRecoveredTick = 0;
    } else if (allowExceedMax) {
        BaseStamina = InRecordRange(std::min<std::int64_t>(sum, kLimit));
        NextRecoveredTick = 0;
    }
    SaveHash = CalcHash();
}

void StaminaSave::Consume(std::int32_t count) {
    const std::int64_t now = CurrentTick();
    const std::int32_t current = CalcCurrentStamina(now);
    const std::int64_t left = static_cast<std::int64_t>(current) - count;
    if (left < MaxStamina) {
        const std::int64_t wait =
            current < MaxStamina ? CalcRemainNextRecoverSeconds(now) : _secondsForRecover;
        NextRecoveredTick = SaturatingAdd(now, SecondsToTicks(wait));
    } else {
        NextRecoveredTick = 0;
    }
    BaseStamina = InRecordRange(left);
    SaveHash = CalcHash();
}

void StaminaSave::RecoverFull() {
    if (BaseStamina < MaxStamina) BaseStamina = MaxStamina;
    NextRecoveredTick = 0;
    SaveHash = CalcHash();
}

void StaminaSave::ValidateAndFix() {
    // The check comes first: the repair renews the check value, which would make an edited record valid.
    Validate();
    if (NextRecoveredTick != 0 || BaseStamina >= MaxStamina) return;
    // The lowered base plus the heart due now shows the same count.
    BaseStamina = InRecordRange(static_cast<std::int64_t>(BaseStamina) - 1);
    NextRecoveredTick = CurrentTick();
    SaveHash = CalcHash();
}

bool StaminaSave::IsHeartMax() {
    return CalcCurrentStamina() >= MaxStamina;
}

HeartData StaminaSave::GetHeartData() {
    HeartData data;
    data.CurrentHeart = CalcCurrentStamina();
    data.MaxHeart = MaxStamina;
    data.TimeToRecoverSec = CalcRemainNextRecoverSeconds();
    return data;
}

std::int32_t StaminaSave::ElapsedSeconds(std::int64_t before, std::int64_t after) {
    return WholeSeconds(SaturatingSubtract(after, before));
}

std::int32_t StaminaSave::CalcHash() const {
    const ItemCheckSettings& settings = ItemCheckSettings::Current();
    // The tick as a span of days, hours, minutes and seconds, summed back to seconds in 32 bits.
    const std::int64_t ticks = NextRecoveredTick;
    const auto days = static_cast<std::uint32_t>(ticks / kTicksPerDay);
    const auto hours = static_cast<std::uint32_t>((ticks / kTicksPerHour) % 24);
    const auto minutes = static_cast<std::uint32_t>((ticks / kTicksPerMinute) % 60);
    const auto seconds = static_cast<std::uint32_t>((ticks / TicksPerSecond) % 60);
    const std::uint32_t spanSeconds = days * 86400u + hours * 3600u + minutes * 60u + seconds;
    const std::uint32_t mixed =
        static_cast<std::uint32_t>(BaseStamina) ^ (spanSeconds + settings.HeartAddend);
    return static_cast<std::int32_t>(mixed * settings.HeartMultiplier);
}

std::int32_t StaminaSave::MostHearts() const {
    return std::max(kLimit, MaxStamina);
}

std::int32_t StaminaSave::InRecordRange(std::int64_t hearts) const {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(hearts, 0, MostHearts()));
}

void StaminaSave::Validate() {
    // A base the game never grants was written outside it, whatever its check value says.
    if (CalcHash() == SaveHash && BaseStamina >= 0 && BaseStamina <= MostHearts()) return;
    BaseStamina = 0;
    NextRecoveredTick = CurrentTick() + kTicksPerHour;
    SaveHash = CalcHash();
}
