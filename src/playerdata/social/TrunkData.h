#pragma once

#include <algorithm>
#include <cstdint>

#include "store/SaturatingCount.h"

// The trunk openings of one kind of town: the limit and openings the server last reported, plus the
// openings made here since, and the openings that cost nothing, fixed by the client. Never stored; the
// home reply refreshes it, and counts it sets at the ends of the integers stay there.
class TrunkData {
public:
    explicit TrunkData(std::int32_t freeCount) : _freeCount(freeCount) {}

    void Update(std::int32_t limit, std::int32_t opened) {
        _limit = limit;
        _opened = opened;
    }
    void AddOpen() { _opened = store::SaturatingAdd(_opened, 1); }
    bool CanOpen() const { return AvailableCount() > 0; }
    // Negative once local openings pass the limit.
    std::int32_t AvailableCount() const { return store::SaturatingSubtract(_limit, _opened); }
    bool CanOpenByFree() const { return AvailableFreeCount() > 0; }
    std::int32_t AvailableFreeCount() const {
        return std::max(0, store::SaturatingSubtract(_freeCount, _opened));
    }

private:
    std::int32_t _limit = 0;
    std::int32_t _opened = 0;
    std::int32_t _freeCount;
};
