/*
 * Turns integers and doubles into text through std::to_chars, which ignores both the C and the C++
 * locale. Decimal is the base of Padded and Grouped, which edit its digit string behind an
 * optional minus sign. Fixed prints the full expansion of the magnitude, rounds it as text and
 * puts the sign on last. No state is kept between calls.
 */
#include "app/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace Nimbel {

std::string NumberFormat::Decimal(int64_t value) {
    // The longest int64_t text, "-9223372036854775808", has 20 characters, so the conversion
    // cannot run out of room. to_chars writes no terminator, hence the end pointer below.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string NumberFormat::Padded(int64_t value, int32_t width) {
    std::string text = Decimal(value);
    const size_t signLength = value < 0 ? 1 : 0;
    const size_t digits = text.size() - signLength;
    // The width counts digits without the sign: -7 with 3 has one digit, so two zeros go in at
    // index 1, giving "-007". Testing width > 0 first keeps a negative width from becoming a huge
    // size_t.
    if (width > 0 && digits < static_cast<size_t>(width)) {
        text.insert(signLength, static_cast<size_t>(width) - digits, '0');
    }
    return text;
}

std::string NumberFormat::Grouped(int64_t value) {
    const std::string plain = Decimal(value);
    const size_t signLength = value < 0 ? 1 : 0;
    const size_t digits = plain.size() - signLength;
    std::string text = plain.substr(0, signLength);
    for (size_t i = 0; i < digits; ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three: 1234567 gets one at i = 1 (six left) and at i = 4 (three left).
        if (i > 0 && (digits - i) % 3 == 0) text += ',';
        text += plain[signLength + i];
    }
    return text;
}

std::string NumberFormat::Fixed(double value, int32_t digits) {
    if (digits < 0 || digits > 99) throw std::invalid_argument("fixed-point digits must be 0 to 99");
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    // The exact decimal expansion of a double ends within 1074 fractional digits, so printing that many
    // and rounding the digit string by hand decides ties exactly.
    static constexpr int kExactDigits = 1074;
    // The largest double has 309 digits before the point, so 400 leaves room for them and the
    // point.
    std::string exact(400 + kExactDigits, '\0');
    auto printed = std::to_chars(exact.data(), exact.data() + exact.size(), std::fabs(value),
                                 std::chars_format::fixed, kExactDigits);
    if (printed.ec != std::errc()) throw std::runtime_error("fixed-point formatting failed");
    exact.resize(static_cast<size_t>(printed.ptr - exact.data()));

    const size_t point = exact.find('.');
    // With 0 digits the point is dropped too.
    std::string number = exact.substr(0, point + (digits > 0 ? 1 + static_cast<size_t>(digits) : 0));
    // The first dropped digit alone decides: 0.125 with 2 keeps "0.12", drops a 5 and becomes
    // "0.13".
    if (exact[point + 1 + static_cast<size_t>(digits)] >= '5') {
        // Carry from the last kept digit leftwards, over the decimal point.
        size_t i = number.size();
        bool carry = true;
        while (carry && i > 0) {
            --i;
            if (number[i] == '.') continue;
            if (number[i] == '9') {
                number[i] = '0';
            } else {
                ++number[i];
                carry = false;
            }
        }
        // A carry is left only when every kept digit was 9: 99.96 with 1 keeps "99.9", turns to
        // "00.0" and ends as "100.0".
        if (carry) number.insert(number.begin(), '1');
    }
    // The sign bit is read from the input, so -0.04 with 1 gives "-0.0".
    if (std::signbit(value)) number.insert(number.begin(), '-');
    return number;
}

}  // namespace Nimbel
