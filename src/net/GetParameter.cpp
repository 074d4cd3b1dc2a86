/*
 * Collects the parameters of a GET call and writes them out as a query string in the order they
 * were added. Both typed adders go through Add, so the check for duplicates sits in one place.
 */
#include "net/GetParameter.h"

#include <stdexcept>

namespace Tarka::Network {

namespace {

// Marks that are not listed, such as "-", "_", "." and "~", go out unchanged.
constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";

bool NeedsEscape(unsigned char byte) {
    return byte < 0x21 || byte > 0x7E || kReserved.find(static_cast<char>(byte)) != std::string_view::npos;
}

}  // namespace

void GetParameter::AddInt(const std::string& key, int32_t value) {
    Add(key, value);
}

void GetParameter::AddString(const std::string& key, std::optional<std::string> value) {
    Add(key, std::move(value));
}

void GetParameter::Add(const std::string& key, Value value) {
    // Checked before storing, so a rejected key leaves the earlier value as it was.
    if (_parameters.contains(key)) {
        throw std::invalid_argument("the query parameter \"" + key + "\" is already set");
    }
    _parameters.insert_or_assign(key, std::move(value));
}

std::string GetParameter::CreateQueryParameter() const {
    if (_parameters.empty()) return {};
    std::string out = "?";
    bool first = true;
    for (const auto& [key, value] : _parameters) {
        if (!first) out += '&';
        // Cleared before the value is looked at, so a null entry still counts: a=1, a null, then
        // b=2 gives "?a=1&&b=2".
        first = false;
        if (const auto* number = std::get_if<int32_t>(&value)) {
            out += key;
            out += '=';
            out += std::to_string(*number);
        } else if (const auto& text = std::get<std::optional<std::string>>(value)) {
            out += key;
            out += '=';
            AppendEscaped(out, *text);
        }
    }
    return out;
}

void GetParameter::AppendEscaped(std::string& out, std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        // Has to come before NeedsEscape, which also covers the space and would turn it into
        // "%20".
        if (byte == ' ') {
            out += '+';
        } else if (NeedsEscape(byte)) {
            out += '%';
            // High half first: "/" is 0x2F and becomes "%2f".
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else {
            out += c;
        }
    }
}

}  // namespace Tarka::Network
