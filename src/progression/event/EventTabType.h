#pragma once

#include <cstdint>

// The tabs of the event window.
enum class EventTabType : std::int32_t {
    None = 0,
    DailySpot = 1,
};
