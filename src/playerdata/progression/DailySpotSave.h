#pragma once

#include <cstdint>

#include "engine/codec/ArrayRecordFormatter.h"

// The day's state of the daily event spot: whether a play is open and for which spot, when the next
// free play falls due, the last paid opening known to the device, the clears of today and whether
// today's video play is still there. Inside the user save; nothing here saves.
class DailySpotSave {
public:
    static constexpr std::int32_t DailyPlayLimit = 3;

    bool CanPlayByAds() const { return _playByAds; }
    // At or past the limit: a video play may still come after the third clear, and must not lift it.
    bool IsDailyPlayLimit() const { return _playCount >= DailyPlayLimit; }
    void Activate(std::int32_t spotId);
    bool IsActive(std::int32_t spotId) const { return _isAvailable && _spotId == spotId; }
    // Once the next free play is due at `currentTime` (Unix seconds): opens a play, clears the day's
    // count, restores the video play and sets the next free play to the following local midnight.
    bool ResetFreePlay(std::int32_t spotId, std::int64_t currentTime);
    // Opens the play of a paid opening the server knows and the device does not: none is open and it is
    // later than the last one recorded.
    bool ResumePaidToken(std::int32_t spotId, std::int64_t openedAt);
    void ActivatePaidToken(std::int32_t spotId, std::int64_t openedAt);
    // Opens a play when the video play is still there, and uses it up.
    void ActiveByAd(std::int32_t spotId);
    // A clear of the open play's spot uses the play and counts the clear; other spots change nothing.
    void SpotClear(std::int32_t spotId);

    std::int64_t NextFreeTime() const { return _nextFreeTime; }
    bool IsAvailable() const { return _isAvailable; }
    std::int32_t SpotId() const { return _spotId; }
    std::int64_t LastPaidAt() const { return _lastPaidAt; }
    std::int32_t PlayCount() const { return _playCount; }

    bool operator==(const DailySpotSave&) const = default;

private:
    friend class DailySpotSaveFormatter;

    std::int64_t _nextFreeTime = -1;
    bool _isAvailable = false;
    std::int32_t _spotId = 0;
    std::int64_t _lastPaidAt = 0;
    std::int32_t _playCount = 0;
    bool _playByAds = false;
};

// Saved form: [next free time, available, spot id, last paid at, play count, video play]; a missing
// element reads as 0 or false.
class DailySpotSaveFormatter final : public engine::codec::ArrayRecordFormatter<DailySpotSave> {
public:
    DailySpotSaveFormatter();
};
