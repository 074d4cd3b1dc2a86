#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

// A check setting that is missing or malformed, or a check asked for before the settings were installed.
// The message names the key, never its value.
class ItemCheckSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The constants of the two tamper checks over player records: the heart record's additive constant and
// multiplier, and the dropped-ruby records' two multipliers and hash seed. They are keys of the build, read
// from the application settings at start-up (RegisterPlayerData) and never logged; writing and checking a
// record use the same ones, so changing them makes every stored heart record and queued ruby record fail.
class ItemCheckSettings {
public:
    static constexpr std::string_view HeartAddendKey = "heart_check_addend";
    static constexpr std::string_view HeartMultiplierKey = "heart_check_multiplier";
    static constexpr std::string_view RubyAmountMultiplierKey = "dropped_ruby_check_amount_multiplier";
    static constexpr std::string_view RubyDropGroupMultiplierKey = "dropped_ruby_check_drop_group_multiplier";
    static constexpr std::string_view RubySeedKey = "dropped_ruby_check_seed";

    std::uint32_t HeartAddend = 0;
    std::uint32_t HeartMultiplier = 0;
    std::uint32_t RubyAmountMultiplier = 0;
    std::uint32_t RubyDropGroupMultiplier = 0;
    std::uint32_t RubySeed = 0;

    // Reads the five keys from engine::AppSettings, each as unsigned 32-bit decimal text. Throws
    // ItemCheckSettingsError when one is missing or is not such a number.
    static ItemCheckSettings FromAppSettings();

    static void Configure(const ItemCheckSettings& settings);
    static bool IsConfigured();
    // Forgets the settings; for tests.
    static void Reset();
    // The installed settings. Throws ItemCheckSettingsError before Configure: a check value made with
    // constants of no one's choosing would reject every stored record later.
    static const ItemCheckSettings& Current();
};
