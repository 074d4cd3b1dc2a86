#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/codec/OrderedMap.h"

namespace Tarka::Network {

// The query parameters of one GET call, in the order they were added. Keys are unique.
class GetParameter {
public:
    using Value = std::variant<int32_t, std::optional<std::string>>;

    // std::invalid_argument when the key is already in the set.
    void AddInt(const std::string& key, int32_t value);
    // A null value writes nothing for its entry, but the "&" before it is still written.
    void AddString(const std::string& key, std::optional<std::string> value);

    // "" for an empty set, else "?" and the entries joined by "&"; keys as given, string values escaped.
    std::string CreateQueryParameter() const;

    // A query value over its UTF-8 bytes: space as "+", control bytes, bytes above 0x7E and the URL's
    // reserved marks as "%" and two lowercase hexadecimal digits.
    static void AppendEscaped(std::string& out, std::string_view value);

private:
    void Add(const std::string& key, Value value);

    engine::OrderedMap<std::string, Value> _parameters;
};

}  // namespace Tarka::Network
