/*
 * Converts bundle versions between text and 16 bytes, and tests names against a short list of
 * plain characters. Parse and ToString both put the high half of a byte first, so text that parses
 * comes back the same but for its case.
 */
#include "engine/bundle/Hash128.h"

#include <algorithm>

namespace engine::bundle {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    if (text.size() != 32) return std::nullopt;
    std::array<uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < 16; ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The first digit of a pair is the high half: "A5" gives 10 << 4 | 5 = 165.
        bytes[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return Hash128(bytes);
}

std::string Hash128::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (uint8_t byte : _bytes) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0f];
    }
    return out;
}

bool Hash128::IsZero() const {
    return std::all_of(_bytes.begin(), _bytes.end(), [](uint8_t b) { return b == 0; });
}

bool IsSafeBundleName(std::string_view name) {
    return IsSafeFileName(name, 128);
}

bool IsSafeFileName(std::string_view name, std::size_t maxLength) {
    // A dot is an allowed character, so the two directory names need a test of their own.
    if (name.empty() || name.size() > maxLength || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

}  // namespace engine::bundle
