#pragma once

#include <typeindex>

#include "engine/codec/Bytes.h"
#include "engine/codec/CodecError.h"
#include "engine/codec/Formatter.h"
#include "engine/codec/JsonConverter.h"
#include "engine/codec/JsonValue.h"
#include "engine/codec/SerializerOptions.h"
#include "engine/codec/StandardFormatters.h"
#include "engine/codec/TypeName.h"

namespace engine::codec {

namespace detail {
// The chain's formatter for T, else the built-in one, remembered by the options for the next lookup.
template <class T>
[[gnu::noinline]] const Formatter<T>& ResolveFormatter(const SerializerOptions& options, std::size_t slot) {
    const Formatter<T>* formatter = nullptr;
    if (const FormatterBase* found = options.GetResolver().GetFormatter(std::type_index(typeid(T)))) {
        formatter = dynamic_cast<const Formatter<T>*>(found);
        if (!formatter)
            throw FormatterNotFoundError("the formatter resolved for " + TypeName<T>() +
                                         " serves another type");
    } else if constexpr (HasBuiltinFormatter<T>) {
        formatter = &BuiltinFormatter<T>::Get();
    } else {
        throw FormatterNotFoundError("no formatter is registered for " + TypeName<T>());
    }
    options.Remember(slot, formatter);
    return *formatter;
}
}  // namespace detail

template <class T>
[[gnu::always_inline]] inline const Formatter<T>& GetFormatter(const SerializerOptions& options) {
    const std::size_t slot = detail::FormatterSlot<T>();
    // Only a Formatter<T> is ever remembered in T's slot.
    if (const FormatterBase* remembered = options.Remembered(slot))
        return static_cast<const Formatter<T>&>(*remembered);
    return detail::ResolveFormatter<T>(options, slot);
}

// Entry points for whole values. Start-up installs the game's chain once:
//     auto saves = std::make_shared<TableResolver>();
//     saves->Add<SettingSave, SettingSaveFormatter>();
//     SerializerOptions::SetDefault(std::make_shared<SerializerOptions>(std::make_shared<CompositeResolver>(
//         std::vector<std::shared_ptr<const Resolver>>{saves, masterRows, messages})));
// after which Serializer::Serialize(record) and Serializer::Deserialize<std::optional<SettingSave>>(bytes)
// (nil gives nullopt) go through it. Without options they use SerializerOptions::Default().
// Failures are exceptions: DecodeError for bytes that do not hold a T (including bytes left over after
// the value), FormatterNotFoundError for a type nothing serves.
class Serializer {
public:
    template <class T>
    static Bytes Serialize(const T& value) {
        return Serialize(value, *SerializerOptions::Default());
    }

    template <class T>
    static Bytes Serialize(const T& value, const SerializerOptions& options) {
        // Records of a type are written again and again at much the same size (the user save on every
        // change): the writer starts at the size of the last one, so that it seldom grows and copies.
        thread_local std::size_t lastSize = 0;
        MessagePackWriter writer;
        writer.Reserve(lastSize + lastSize / 16);
        GetFormatter<T>(options).Serialize(writer, value, options);
        Bytes bytes = writer.Take();
        lastSize = bytes.size();
        return bytes;
    }

    // T from JSON text: the value, or the DecodeError, that Deserialize<T> gives for the text's
    // MessagePack (JsonConverter::ToMessagePack). The formatters read the parsed text in place; a text or
    // a value that they leave (JsonValue::NotDirect) or that fails takes that path through MessagePack.
    template <class T>
    static T FromJson(std::string_view json) {
        return FromJson<T>(json, *SerializerOptions::Default());
    }

    template <class T>
    static T FromJson(std::string_view json, const SerializerOptions& options) {
        {
            JsonText text;
            if (text.Parse(json, options.MaxDepth())) {
                try {
                    return GetFormatter<T>(options).ReadJson(text.Root(), options);
                } catch (const detail::JsonNotDirect&) {
                } catch (const CodecError&) {
                    // The path through MessagePack names the fault where it is in those bytes.
                }
            }
        }
        return Deserialize<T>(JsonConverter::ToMessagePack(json, options.MaxDepth()), options);
    }

    template <class T>
    static T Deserialize(ByteSpan bytes) {
        return Deserialize<T>(bytes, *SerializerOptions::Default());
    }

    template <class T>
    static T Deserialize(ByteSpan bytes, const SerializerOptions& options) {
        MessagePackReader reader(bytes, options.MaxDepth());
        T value = GetFormatter<T>(options).Deserialize(reader, options);
        if (!reader.End()) {
            reader.Fail(reader.Position(), std::to_string(reader.Remaining()) +
                                               " bytes left after the value of " + TypeName<T>());
        }
        return value;
    }
};

}  // namespace engine::codec
