/*
 * Converts between bytes and Base64 text, three bytes to four characters. Both directions rest on
 * the same 64-character alphabet: encoding indexes it directly, while decoding uses a reverse
 * table built from it at compile time. Each group passes through one 24-bit number, with its first
 * byte in the high bits.
 */
#include "engine/codec/Base64.h"

#include <array>

#include "engine/codec/CodecError.h"

namespace engine::codec {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t Invalid = -1;

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    // Filling first makes every byte outside the alphabet, '=' included, read as Invalid, so
    // Decode needs no separate check for stray padding.
    table.fill(Invalid);
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr std::array<std::int8_t, 256> DecodeTable = MakeDecodeTable();

}  // namespace

std::string Base64::Encode(ByteSpan data) {
    std::string text;
    text.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        const std::uint32_t n = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        text.push_back(Alphabet[(n >> 18) & 63]);
        text.push_back(Alphabet[(n >> 12) & 63]);
        text.push_back(Alphabet[(n >> 6) & 63]);
        text.push_back(Alphabet[n & 63]);
    }
    const std::size_t rest = data.size() - i;
    if (rest > 0) {
        // One leftover byte gives two characters and "==", two give three and "=". For "f" (0x66)
        // the six-bit values are 25 and 32, hence "Zg==".
        const std::uint32_t n = (data[i] << 16) | (rest == 2 ? data[i + 1] << 8 : 0);
        text.push_back(Alphabet[(n >> 18) & 63]);
        text.push_back(Alphabet[(n >> 12) & 63]);
        text.push_back(rest == 2 ? Alphabet[(n >> 6) & 63] : '=');
        text.push_back('=');
    }
    return text;
}

Bytes Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) throw Base64Error("Base64 text length is not a multiple of 4");
    std::size_t padding = 0;
    // Index size - 2 exists because a non-empty text has at least 4 characters here.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::uint32_t n = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            // Padding places only shift in six zero bits, which keeps the real bytes in their
            // usual positions; a '=' elsewhere reaches the table and throws.
            if (last && j >= 4 - padding) {
                n <<= 6;
                continue;
            }
            const std::int8_t value = DecodeTable[static_cast<unsigned char>(c)];
            if (value == Invalid) {
                throw Base64Error(std::string("invalid Base64 character at position ") +
                                  std::to_string(i + j));
            }
            n = (n << 6) | static_cast<std::uint32_t>(value);
        }
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (!last || padding < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (!last || padding < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

}  // namespace engine::codec
