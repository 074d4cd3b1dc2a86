/*
 * Stores header fields in a flat list and finds them by a linear scan, so the order is kept and a
 * lookup costs time in proportion to the number of fields.
 */
#include "engine/http/HttpHeaders.h"

#include <algorithm>

namespace engine::http {

namespace {
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

bool HttpHeaders::NamesEqual(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

void HttpHeaders::Add(std::string name, std::string value) {
    _fields.push_back(Field{std::move(name), std::move(value)});
}

const std::string* HttpHeaders::Find(std::string_view name) const {
    for (const auto& field : _fields) {
        if (NamesEqual(field.name, name)) return &field.value;
    }
    return nullptr;
}

std::vector<std::string> HttpHeaders::GetAll(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& field : _fields) {
        if (NamesEqual(field.name, name)) values.push_back(field.value);
    }
    return values;
}

}  // namespace engine::http
