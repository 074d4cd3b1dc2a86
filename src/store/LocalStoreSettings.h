#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Nimbel {

// A local-store key setting that is missing or malformed. The message names the key, never its value.
class LocalStoreSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The built-in key of the local file store: the character table and mixing constants from which the
// passphrase is built, and the byte positions exchanged between the salt and IV blocks; beside it the
// largest stored file the store reads. Read once from the application settings at start-up and handed
// to LocalData::Configure. The key values are secrets: nothing here logs or prints them.
class LocalStoreSettings {
public:
    static constexpr std::size_t TableLength = 62;
    static constexpr std::size_t ExchangeCount = 4;
    // Salt and IV blocks are 16 bytes; the exchanged positions index both.
    static constexpr std::size_t BlockSize = 16;

    static constexpr std::string_view TableKey = "local_store_passphrase_table";
    static constexpr std::string_view MultiplierKey = "local_store_passphrase_multiplier";
    static constexpr std::string_view XorKey = "local_store_passphrase_xor";
    static constexpr std::string_view ExchangePositionsKey = "local_store_exchange_positions";
    static constexpr std::string_view MaxFileBytesKey = "local_store_max_file_bytes";

    using Positions = std::array<std::uint8_t, ExchangeCount>;

    // Throws LocalStoreSettingsError unless the table is 62 printable ASCII characters, the positions
    // are four distinct values below 16 and the cap is above zero.
    LocalStoreSettings(std::string table, std::uint64_t multiplier, std::uint64_t xorMask,
                       Positions positions, std::uint64_t maxFileBytes);

    // Reads the five keys from engine::AppSettings: the table as text, the two constants and the cap as
    // decimal text (unsigned 64-bit values) and the positions as comma-separated decimal text.
    static LocalStoreSettings FromAppSettings();

    const std::string& Table() const { return _table; }
    std::uint64_t Multiplier() const { return _multiplier; }
    std::uint64_t XorMask() const { return _xorMask; }
    const Positions& ExchangePositions() const { return _positions; }
    // A stored file larger than this is not read (it loads as a new record) and is never written.
    std::uint64_t MaxFileBytes() const { return _maxFileBytes; }

private:
    std::string _table;
    std::uint64_t _multiplier;
    std::uint64_t _xorMask;
    Positions _positions;
    std::uint64_t _maxFileBytes;
};

}  // namespace Nimbel
