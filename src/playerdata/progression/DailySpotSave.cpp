/*
 * Opens and closes the daily spot's play. Free, paid and video openings each apply their own
 * condition or bookkeeping, then share one step that stores the spot and marks it available; a
 * clear closes the play and raises the count that the next free reset returns to zero.
 */
#include "playerdata/progression/DailySpotSave.h"

#include "app/time/DateUtil.h"
#include "store/SaturatingCount.h"

using engine::codec::Field;

void DailySpotSave::Activate(std::int32_t spotId) {
    _isAvailable = true;
    _spotId = spotId;
}

bool DailySpotSave::ResetFreePlay(std::int32_t spotId, std::int64_t currentTime) {
    // A due time equal to the current time is still too early.
    if (_nextFreeTime >= currentTime) return false;
    Activate(spotId);
    _playCount = 0;
    _playByAds = true;
    _nextFreeTime = Nimbel::DateUtil::UnixTimeAtBeginningOfDay(currentTime, 1);
    return true;
}

bool DailySpotSave::ResumePaidToken(std::int32_t spotId, std::int64_t openedAt) {
    // Refusing an equal time keeps an opening already used from being granted again after its
    // clear.
    if (IsActive(spotId) || _lastPaidAt >= openedAt) return false;
    ActivatePaidToken(spotId, openedAt);
    return true;
}

void DailySpotSave::ActivatePaidToken(std::int32_t spotId, std::int64_t openedAt) {
    _lastPaidAt = openedAt;
    Activate(spotId);
}

void DailySpotSave::ActiveByAd(std::int32_t spotId) {
    if (!_playByAds) return;
    Activate(spotId);
    _playByAds = false;
}

void DailySpotSave::SpotClear(std::int32_t spotId) {
    if (spotId != _spotId) return;
    _isAvailable = false;
    _playCount = store::SaturatingAdd(_playCount, 1);
}

DailySpotSaveFormatter::DailySpotSaveFormatter()
    : ArrayRecordFormatter({Field(&DailySpotSave::_nextFreeTime), Field(&DailySpotSave::_isAvailable),
                            Field(&DailySpotSave::_spotId), Field(&DailySpotSave::_lastPaidAt),
                            Field(&DailySpotSave::_playCount), Field(&DailySpotSave::_playByAds)}) {}
