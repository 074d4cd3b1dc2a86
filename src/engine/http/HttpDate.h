#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::http {

// The date form of HTTP fields such as "Last-Modified" and "If-Modified-Since" (the RFC 1123 pattern,
// always in GMT): "Wed, 15 Nov 2023 22:13:20 GMT". Both ways work in UTC, whatever the device's time
// zone, so a parsed field formats back to the same text.
class HttpDate {
public:
    // The instant in Unix seconds; none unless the text is exactly that form and a real date of the years
    // 1 to 9999, its weekday included.
    static std::optional<int64_t> Parse(std::string_view text);
    // The text of the instant; none outside the years 1 to 9999.
    static std::optional<std::string> Format(int64_t unixSeconds);
};

}  // namespace engine::http
