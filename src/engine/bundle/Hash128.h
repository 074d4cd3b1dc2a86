#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::bundle {

// A bundle version: 128 bits, written as 32 hexadecimal digits.
class Hash128 {
public:
    Hash128() = default;
    explicit Hash128(const std::array<uint8_t, 16>& bytes) : _bytes(bytes) {}

    // Exactly 32 hexadecimal digits, either case; none for anything else.
    static std::optional<Hash128> Parse(std::string_view text);

    // 32 lowercase hexadecimal digits.
    std::string ToString() const;
    const std::array<uint8_t, 16>& Bytes() const { return _bytes; }
    bool IsZero() const;

    bool operator==(const Hash128&) const = default;
    auto operator<=>(const Hash128&) const = default;

private:
    std::array<uint8_t, 16> _bytes{};
};

// A cached bundle version: the bundle's name and its version.
struct CachedBundle {
    std::string name;
    Hash128 hash;

    bool operator==(const CachedBundle&) const = default;
};

// Names that become cache paths and addresses: one path segment of letters, digits, "_", "-" and ".",
// not "." or "..", at most 128 characters.
bool IsSafeBundleName(std::string_view name);
// The same rule for the names of files under the asset root, which may run to 255 characters.
bool IsSafeFileName(std::string_view name, std::size_t maxLength = 255);

}  // namespace engine::bundle
