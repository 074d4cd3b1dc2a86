#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine::http {

// Header fields in the order they are sent or were received. Names are looked up without regard to
// ASCII case; a repeated field (several "Set-Cookie") keeps every value in arrival order.
class HttpHeaders {
public:
    struct Field {
        std::string name;
        std::string value;
        bool operator==(const Field&) const = default;
    };

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Field> fields) : _fields(fields) {}
    explicit HttpHeaders(std::vector<Field> fields) : _fields(std::move(fields)) {}

    void Add(std::string name, std::string value);

    // The first value of the field, or null when it is absent. Valid until the headers change.
    const std::string* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // Every value of the field, in order.
    std::vector<std::string> GetAll(std::string_view name) const;

    const std::vector<Field>& Fields() const { return _fields; }
    std::size_t Size() const { return _fields.size(); }
    bool Empty() const { return _fields.empty(); }
    auto begin() const { return _fields.begin(); }
    auto end() const { return _fields.end(); }

    static bool NamesEqual(std::string_view a, std::string_view b);

private:
    std::vector<Field> _fields;
};

}  // namespace engine::http
