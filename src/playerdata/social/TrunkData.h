#pragma once

#include <algorithm>
#include <cstdint>

// The trunk openings of one kind of town: the limit and openings the server last reported, plus the
// openings made here since, and the openings that cost nothing, fixed by the client. Never stored; the
// home reply refreshes it.
class TrunkData {
public:
    explicit TrunkData(std::int32_t freeCount) : _freeCount(freeCount) {}

    void Update(std::int32_t limit, std::int32_t opened) {
        _limit = limit;
        _opened = opened;
    }
    void AddOpen() { ++_opened; }
    bool CanOpen() const { return AvailableCount() > 0; }
    // Negative once local openings pass the limit.
    std::int32_t AvailableCount() const { return _limit - _opened; }
    bool CanOpenByFree() const { return AvailableFreeCount() > 0; }
    std::int32_t AvailableFreeCount() const { return std::max(0, _freeCount - _opened); }

private:
    std::int32_t _limit = 0;
    std::int32_t _opened = 0;
    std::int32_t _freeCount;
};
