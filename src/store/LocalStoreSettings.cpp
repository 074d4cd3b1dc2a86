/*
 * Turns the text settings of the local store into checked values that the encryption and the size
 * limit are built on. FromAppSettings fetches and parses each text, then hands the values to the
 * constructor, which checks the rules for the finished object. Settings made directly from values
 * pass through the same constructor, so they meet the same rules. Failures come out as
 * LocalStoreSettingsError with the name of the setting.
 */
#include "store/LocalStoreSettings.h"

#include <charconv>
#include <system_error>

#include "engine/platform/AppSettings.h"

namespace Nimbel {
namespace {

std::string Quoted(std::string_view key) {
    return "setting \"" + std::string(key) + "\"";
}

// Translates the error of the settings layer, so callers have one exception type to handle.
std::string Require(std::string_view key) {
    try {
        return engine::AppSettings::GetString(key);
    } catch (const engine::AppSettingsError& e) {
        throw LocalStoreSettingsError(e.what());
    }
}

std::uint64_t ParseUnsigned(std::string_view text, std::string_view key) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12 " stops early, "-1" and "+1" do not parse, and
    // 18446744073709551616 is one above the range.
    if (text.empty() || error != std::errc() || stop != end)
        throw LocalStoreSettingsError(Quoted(key) + " is not an unsigned 64-bit decimal number");
    return value;
}

// Accepts four numbers such as "3,7,11,15". Repeated positions pass here and are left to the
// constructor.
LocalStoreSettings::Positions ParsePositions(std::string_view text) {
    const auto fail = [] {
        return LocalStoreSettingsError(Quoted(LocalStoreSettings::ExchangePositionsKey) +
                                       " is not four comma-separated positions below 16");
    };
    LocalStoreSettings::Positions positions{};
    std::size_t count = 0;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        // For the last piece `comma` is npos; the length is then huge and substr cuts it at the
        // end of the text.
        const std::string_view piece = text.substr(start, comma - start);
        std::uint8_t value = 0;
        const char* end = piece.data() + piece.size();
        auto [stop, error] = std::from_chars(piece.data(), end, value);
        // The count is tested before the store below, so a fifth number fails instead of writing
        // past the array. "16" fails the range check, and "300" already overflows the byte.
        if (piece.empty() || error != std::errc() || stop != end || value >= LocalStoreSettings::BlockSize ||
            count == positions.size())
            throw fail();
        positions[count++] = value;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (count != positions.size()) throw fail();
    return positions;
}

}  // namespace

LocalStoreSettings::LocalStoreSettings(std::string table, std::uint64_t multiplier, std::uint64_t xorMask,
                                       Positions positions, std::uint64_t maxFileBytes)
    : _table(std::move(table)),
      _multiplier(multiplier),
      _xorMask(xorMask),
      _positions(positions),
      _maxFileBytes(maxFileBytes) {
    if (_maxFileBytes == 0) throw LocalStoreSettingsError(Quoted(MaxFileBytesKey) + " is zero");
    if (_table.size() != TableLength)
        throw LocalStoreSettingsError(Quoted(TableKey) + " is not 62 characters long");
    for (char c : _table) {
        // Also rejects the space and, whether char is signed or not, bytes above 0x7f.
        if (c < 0x21 || c > 0x7e)
            throw LocalStoreSettingsError(Quoted(TableKey) + " holds a character outside printable ASCII");
    }
    for (std::size_t i = 0; i < _positions.size(); ++i) {
        if (_positions[i] >= BlockSize)
            throw LocalStoreSettingsError(Quoted(ExchangePositionsKey) + " holds a position beyond 15");
        // Exchanging a position twice would undo it.
        for (std::size_t j = 0; j < i; ++j) {
            // Each position is compared with those before it: {1, 2, 3, 1} fails at i = 3, j = 0.
            if (_positions[i] == _positions[j])
                throw LocalStoreSettingsError(Quoted(ExchangePositionsKey) + " repeats a position");
        }
    }
}

LocalStoreSettings LocalStoreSettings::FromAppSettings() {
    std::string table = Require(TableKey);
    // The temporary string lives until the end of this statement, long enough for the parser's
    // view of it.
    const std::uint64_t multiplier = ParseUnsigned(Require(MultiplierKey), MultiplierKey);
    const std::uint64_t xorMask = ParseUnsigned(Require(XorKey), XorKey);
    const Positions positions = ParsePositions(Require(ExchangePositionsKey));
    const std::uint64_t maxFileBytes = ParseUnsigned(Require(MaxFileBytesKey), MaxFileBytesKey);
    return LocalStoreSettings(std::move(table), multiplier, xorMask, positions, maxFileBytes);
}

}  // namespace Nimbel
