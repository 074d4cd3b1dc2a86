#pragma once

#include <cstdint>
#include <string>

namespace Nimbel {

// The number forms that texts show, the same whatever the process locale is: ASCII digits, "-" for
// negatives, "." as the decimal point and "," between thousands.
class NumberFormat {
public:
    // Plain decimal, no grouping: -1234 gives "-1234".
    static std::string Decimal(int64_t value);
    // At least `width` digits, zero-padded after the sign: 7 with 2 gives "07".
    static std::string Padded(int64_t value, int32_t width);
    // Thousands grouped by ",": 1234567 gives "1,234,567".
    static std::string Grouped(int64_t value);
    // Fixed-point with exactly `digits` decimals (0 to 99), a tie rounded away from zero:
    // 12.345 with 1 gives "12.3", 1.5 with 2 gives "1.50". Infinities and NaN give "Infinity",
    // "-Infinity" and "NaN".
    static std::string Fixed(double value, int32_t digits);
};

}  // namespace Nimbel
