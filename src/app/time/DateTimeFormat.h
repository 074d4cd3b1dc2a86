#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/time/DateTime.h"

namespace Nimbel {

// Custom date and time-span patterns as the texts carry them, with the invariant culture's names,
// "AM"/"PM", "/" and ":" whatever the process locale is.
//
// Date patterns: yyyy (yyy… pads the year to that many digits), yy, y (year of the century), MMMM, MMM,
// MM, M, dddd, ddd (day names), dd, d, HH, H, hh, h (12-hour), mm, m, ss, s, tt, t (designator or its
// first letter). Span patterns: d… (whole days, padded to the count), hh, h (hours of the day), mm, m,
// ss, s; a span shows its size without a sign.
// In both, text in '…' or "…" is literal, "\x" is the literal x, "%x" is x as a single specifier, and
// any other character stands for itself.
class DateTimeFormat {
public:
    static std::string FormatDate(const DateTime& value, std::string_view pattern);
    static std::string FormatSpan(int64_t seconds, std::string_view pattern);
};

}  // namespace Nimbel
