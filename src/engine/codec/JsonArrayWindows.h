#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/codec/JsonValue.h"
#include "engine/codec/Serializer.h"

namespace engine::codec {

namespace detail {
// Cuts the text of a JSON array into windows of whole elements of about `windowBytes` each, so that a
// long array can be parsed a window at a time on buffers the size of a window. A cut is made only
// between objects, at a '}' followed by a comma and a '{' (white space around the comma allowed), at
// least `windowBytes` into the window; the window ends at the '}', the next starts at the '{'. A cut
// found that way may lie inside a string or a nested value: then the window holding it is no run of
// JSON values, and its parse fails. A window that parses as "[" + window + "]" ends where an element of
// the whole array ends, so when every window parses, the windows' elements in turn are the array's.
class JsonArrayWindows {
public:
    // IsArray() is false unless the text, past white space, is "[" ... "]"; then no window is given.
    JsonArrayWindows(std::string_view json, std::size_t windowBytes);
    bool IsArray() const { return _isArray; }
    // The next window, until the last has been given.
    bool Next(std::string_view& window);

private:
    std::string_view _rest;
    std::size_t _windowBytes;
    bool _isArray = false;
    bool _done = false;
};
}  // namespace detail

// The size of a window of FromJsonArrayInWindows: its parser buffers (about 15 bytes a byte) stay
// within what the thread's parser keeps between texts.
constexpr std::size_t JsonWindowBytes = std::size_t{128} << 10;

// Serializer::FromJson<std::vector<E>> for a long JSON array of objects (the rows of a downloaded table),
// read a window of elements at a time, so that the parser's buffers stay the size of a window whatever
// the size of the text: fresh buffers for a text of tens of MB cost more in first-touch page faults than
// its parse. The elements FromJson gives, or nullopt where this reading cannot tell: a text of no more
// than two windows, not an array, a window the parser refuses (a fault, or a cut inside a string), a value
// the formatters leave to MessagePack or find faulty, or a chain whose formatter for the list is not the
// built-in one. FromJson then gives the value or names the fault.
template <class E>
std::optional<std::vector<E>> FromJsonArrayInWindows(std::string_view json,
                                                     const SerializerOptions& options) {
    if (json.size() <= 2 * JsonWindowBytes) return std::nullopt;
    if (typeid(GetFormatter<std::vector<E>>(options)) != typeid(VectorFormatter<E>)) return std::nullopt;
    detail::JsonArrayWindows windows(json, JsonWindowBytes);
    if (!windows.IsArray()) return std::nullopt;
    std::vector<E> elements;
    JsonText text;
    try {
        std::string_view window;
        bool first = true;
        while (windows.Next(window)) {
            if (!text.ParseElements(window, options.MaxDepth())) return std::nullopt;
            const JsonValue root = text.Root();
            // Rows of a table are much alike: a first window cut short of the end tells about how many
            // the text holds, in proportion to its share of the text.
            if (first && window.size() >= JsonWindowBytes)
                elements.reserve(root.Count() * (json.size() / window.size() + 1));
            first = false;
            detail::WithFormatter(GetFormatter<E>(options), [&](const auto& element) {
                root.ForEachElement(
                    [&](const JsonValue& item) { elements.push_back(element.ReadJson(item, options)); });
            });
        }
    } catch (const detail::JsonNotDirect&) {
        return std::nullopt;
    } catch (const CodecError&) {
        return std::nullopt;
    }
    return elements;
}

}  // namespace engine::codec
