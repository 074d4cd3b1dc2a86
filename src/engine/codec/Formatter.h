#pragma once

#include <optional>
#include <utility>

#include "engine/codec/JsonValue.h"
#include "engine/codec/MessagePackReader.h"
#include "engine/codec/MessagePackWriter.h"

namespace engine::codec {

class SerializerOptions;

// The options' nesting limit, for code that sees SerializerOptions only declared.
std::size_t MaxDepthOf(const SerializerOptions& options);

// The untyped face of a formatter, as resolvers hand it out.
class FormatterBase {
public:
    virtual ~FormatterBase() = default;
};

// Writes and reads one type. Formatters hold no per-call state, so one object serves every call; the
// formatters of nested members are taken from the options' resolver chain at call time.
// Deserialize throws DecodeError when the bytes do not hold a T.
template <class T>
class Formatter : public FormatterBase {
public:
    virtual void Serialize(MessagePackWriter& writer, const T& value,
                           const SerializerOptions& options) const = 0;
    virtual T Deserialize(MessagePackReader& reader, const SerializerOptions& options) const = 0;

    // A T from a value of parsed JSON text (Serializer::FromJson), which must give what Deserialize
    // gives for the value's MessagePack. This default reads exactly that; the built-in and record
    // formatters read the value in place and call JsonValue::NotDirect() for anything else.
    virtual T ReadJson(const JsonValue& value, const SerializerOptions& options) const {
        struct Call {
            const Formatter& formatter;
            const SerializerOptions& options;
            std::optional<T> result;
        } call{*this, options, std::nullopt};
        detail::ReadThroughMessagePack(
            value, MaxDepthOf(options),
            [](void* context, MessagePackReader& reader) {
                Call& c = *static_cast<Call*>(context);
                c.result.emplace(c.formatter.Deserialize(reader, c.options));
            },
            &call);
        return std::move(*call.result);
    }
};

// The formatter for T: the first resolver of the options' chain that knows T, else the built-in formatter
// for T, else FormatterNotFoundError. Defined in Serializer.h.
template <class T>
[[gnu::always_inline]] inline const Formatter<T>& GetFormatter(const SerializerOptions& options);

}  // namespace engine::codec
