/*
 * Turns ratio texts into numbers and back and sums them by rarity, through from_chars and
 * to_chars, which ignore the locale.
 */
#include "shop/gacha/GachaRatio.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace GachaRatio {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

float Parse(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // from_chars takes a minus sign but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "1.5%" stops at the % and gives 0. from_chars also reads
    // "nan" and "inf", hence isfinite.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0;
    return value;
}

std::string Format(float percentage) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, percentage, std::chars_format::general, 7);
    if (error != std::errc()) return "0%";
    return std::string(buffer, end) + "%";
}

std::vector<std::pair<std::int32_t, float>> RarityTotals(const GachaData& data) {
    std::map<std::int32_t, float, std::greater<>> totals;
    // A ratio that can't be read adds 0, yet its rarity still gets an entry.
    for (const GachaData::GachaItemData& prize : data.Items) totals[prize.Rarity] += Parse(prize.RatioString);
    return {totals.begin(), totals.end()};
}

}  // namespace GachaRatio
