/*
 * Splits the text of a JSON array by scanning for object boundaries, without parsing it. The
 * constructor trims the text to what lies between the brackets; each Next then cuts a window off
 * the front of _rest, and the final window takes what is left. Windows are views into the caller's
 * text, which must outlive them.
 */
#include "engine/codec/JsonArrayWindows.h"

#include <algorithm>
#include <cstring>

namespace engine::codec {

namespace {
bool IsJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
}  // namespace

detail::JsonArrayWindows::JsonArrayWindows(std::string_view json, std::size_t windowBytes)
    : _windowBytes(std::max<std::size_t>(windowBytes, 1)) {
    while (!json.empty() && IsJsonSpace(json.front())) json.remove_prefix(1);
    while (!json.empty() && IsJsonSpace(json.back())) json.remove_suffix(1);
    _isArray = json.size() >= 2 && json.front() == '[' && json.back() == ']';
    if (_isArray) _rest = json.substr(1, json.size() - 2);
    _done = !_isArray;
}

bool detail::JsonArrayWindows::Next(std::string_view& window) {
    if (_done) return false;
    // With _windowBytes 4, {"a":1},{"a":2} is searched from index 4: the '}' at 6 is followed by
    // ',' and '{', so the window ends there and _rest moves on to index 8.
    for (std::size_t at = _windowBytes; at < _rest.size();) {
        const void* found = std::memchr(_rest.data() + at, '}', _rest.size() - at);
        if (!found) break;
        const std::size_t close = static_cast<std::size_t>(static_cast<const char*>(found) - _rest.data());
        std::size_t next = close + 1;
        while (next < _rest.size() && IsJsonSpace(_rest[next])) ++next;
        if (next < _rest.size() && _rest[next] == ',') {
            ++next;
            while (next < _rest.size() && IsJsonSpace(_rest[next])) ++next;
            if (next < _rest.size() && _rest[next] == '{') {
                window = _rest.substr(0, close + 1);
                _rest.remove_prefix(next);
                return true;
            }
        }
        at = close + 1;
    }
    // No further cut was found. For "[]" this gives one empty window.
    window = _rest;
    _done = true;
    return true;
}

}  // namespace engine::codec
