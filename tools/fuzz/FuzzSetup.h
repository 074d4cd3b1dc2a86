#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

// What every fuzz target and the seed writer share: the game composed as start-up composes it up to the
// player data (the shipped settings, the store's key, the tamper checks, the serializer chain), an
// engine on a manual clock, a persistent folder of its own under the temporary folder, and a quiet log,
// so that the inputs' faults, which the decoders log, do not flood the run.
namespace fuzz {

// Once per process; later calls do nothing. Throws std::runtime_error when the settings cannot be read.
void SetUp();
// The persistent folder of this process (removed at exit).
const std::filesystem::path& DataFolder();

// An input as a choice of decoder (its first byte, taken modulo the number of choices) and the bytes
// for it. Seeds begin with the index of the decoder they were written for.
struct Choice {
    std::size_t index = 0;
    std::span<const std::uint8_t> bytes;

    std::string_view Text() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
};
Choice Choose(const std::uint8_t* data, std::size_t size, std::size_t choices);

// A fault in the code under test that no exception reports (a property that does not hold): aborts with
// the message, so that libFuzzer keeps the input.
[[noreturn]] void Fail(std::string_view message);

}  // namespace fuzz
