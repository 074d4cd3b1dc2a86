#pragma once

#include <cstdint>

// The weekday on which a daily spot is open; None means every day.
enum class OpenDayType : int32_t {
    None = 1,
    Monday = 2,
    Tuesday = 3,
    Wednesday = 4,
    Thursday = 5,
    Friday = 6,
    Saturday = 7,
    Sunday = 8,
};
