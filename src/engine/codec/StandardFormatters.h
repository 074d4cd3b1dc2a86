#pragma once

// Built-in formatters: what serves a type that no resolver of the chain knows. Include
// "engine/codec/Serializer.h" rather than this file; it defines the lookup these formatters use.

#include <algorithm>
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/codec/Formatter.h"
#include "engine/codec/OrderedMap.h"

namespace engine::codec {

// Which built-in formatter serves T; no specialisation means none does.
template <class T>
struct BuiltinFormatter;

template <class T>
concept HasBuiltinFormatter = requires {
    BuiltinFormatter<T>::Get();
};

namespace detail {
template <class T, class Body>
decltype(auto) WithFormatter(const Formatter<T>& formatter, Body&& body);

// A hostile count is already bounded by the bytes left; capping the up-front reservation also keeps a
// large element type from multiplying it.
constexpr std::size_t MaxReserve = 4096;
}  // namespace detail

class BoolFormatter final : public Formatter<bool> {
public:
    void Serialize(MessagePackWriter& writer, const bool& value, const SerializerOptions&) const override {
        writer.WriteBool(value);
    }
    bool Deserialize(MessagePackReader& reader, const SerializerOptions&) const override {
        return reader.ReadBool();
    }
    bool ReadJson(const JsonValue& value, const SerializerOptions&) const override {
        return value.ReadBool();
    }
};

// Any integer form is read when its value fits T; a float, a string or nil is an error.
template <std::integral T>
class IntegerFormatter final : public Formatter<T> {
public:
    void Serialize(MessagePackWriter& writer, const T& value, const SerializerOptions&) const override {
        if constexpr (std::signed_integral<T>)
            writer.WriteInt(value);
        else
            writer.WriteUInt(value);
    }
    T Deserialize(MessagePackReader& reader, const SerializerOptions&) const override {
        return reader.ReadInteger<T>();
    }
    T ReadJson(const JsonValue& value, const SerializerOptions&) const override {
        return value.ReadInteger<T>();
    }
};

// float is written as float32 and double as float64; either reads any float or integer.
template <std::floating_point T>
class FloatFormatter final : public Formatter<T> {
public:
    void Serialize(MessagePackWriter& writer, const T& value, const SerializerOptions&) const override {
        if constexpr (std::same_as<T, float>)
            writer.WriteFloat(value);
        else
            writer.WriteDouble(static_cast<double>(value));
    }
    T Deserialize(MessagePackReader& reader, const SerializerOptions&) const override {
        if constexpr (std::same_as<T, float>)
            return reader.ReadFloat();
        else
            return static_cast<T>(reader.ReadDouble());
    }
    // JSON holds float64 only, which ReadFloat narrows too.
    T ReadJson(const JsonValue& value, const SerializerOptions&) const override {
        return static_cast<T>(value.ReadDouble());
    }
};

template <class E>
requires std::is_enum_v<E>
class EnumFormatter final : public Formatter<E> {
    using Underlying = std::underlying_type_t<E>;

public:
    void Serialize(MessagePackWriter& writer, const E& value, const SerializerOptions&) const override {
        if constexpr (std::is_signed_v<Underlying>)
            writer.WriteInt(static_cast<Underlying>(value));
        else
            writer.WriteUInt(static_cast<Underlying>(value));
    }
    E Deserialize(MessagePackReader& reader, const SerializerOptions&) const override {
        return static_cast<E>(reader.ReadInteger<Underlying>());
    }
    E ReadJson(const JsonValue& value, const SerializerOptions&) const override {
        return static_cast<E>(value.ReadInteger<Underlying>());
    }
};

// A plain std::string has no null state: nil reads as the empty string. Use std::optional<std::string>
// where null and empty differ.
class StringFormatter final : public Formatter<std::string> {
public:
    void Serialize(MessagePackWriter& writer, const std::string& value,
                   const SerializerOptions&) const override {
        writer.WriteString(value);
    }
    std::string Deserialize(MessagePackReader& reader, const SerializerOptions&) const override {
        if (reader.TryReadNil()) return {};
        return reader.ReadString();
    }
    std::string ReadJson(const JsonValue& value, const SerializerOptions&) const override {
        if (value.IsNull()) return {};
        return std::string(value.ReadString());
    }
};

// Bytes travel as bin; nil reads as no bytes.
class BytesFormatter final : public Formatter<Bytes> {
public:
    void Serialize(MessagePackWriter& writer, const Bytes& value, const SerializerOptions&) const override {
        writer.WriteBinary(value);
    }
    Bytes Deserialize(MessagePackReader& reader, const SerializerOptions&) const override {
        if (reader.TryReadNil()) return {};
        return reader.ReadBinary();
    }
    // JSON has no bin values.
    Bytes ReadJson(const JsonValue& value, const SerializerOptions&) const override {
        if (!value.IsNull()) JsonValue::NotDirect();
        return {};
    }
};

// Null is nil; a value goes through the formatter of T.
template <class T>
class OptionalFormatter final : public Formatter<std::optional<T>> {
public:
    void Serialize(MessagePackWriter& writer, const std::optional<T>& value,
                   const SerializerOptions& options) const override {
        if (!value)
            writer.WriteNil();
        else
            detail::WithFormatter(GetFormatter<T>(options),
                                  [&](const auto& f) { f.Serialize(writer, *value, options); });
    }
    std::optional<T> Deserialize(MessagePackReader& reader, const SerializerOptions& options) const override {
        if (reader.TryReadNil()) return std::nullopt;
        return detail::WithFormatter(GetFormatter<T>(options),
                                     [&](const auto& f) -> T { return f.Deserialize(reader, options); });
    }
    std::optional<T> ReadJson(const JsonValue& value, const SerializerOptions& options) const override {
        if (value.IsNull()) return std::nullopt;
        return detail::WithFormatter(GetFormatter<T>(options),
                                     [&](const auto& f) -> T { return f.ReadJson(value, options); });
    }
};

// A nullable record: null is nil; a record goes through the formatter of the record type.
template <class T>
class SharedPtrFormatter final : public Formatter<std::shared_ptr<T>> {
    using Record = std::remove_const_t<T>;

public:
    void Serialize(MessagePackWriter& writer, const std::shared_ptr<T>& value,
                   const SerializerOptions& options) const override {
        if (!value)
            writer.WriteNil();
        else
            GetFormatter<Record>(options).Serialize(writer, *value, options);
    }
    std::shared_ptr<T> Deserialize(MessagePackReader& reader,
                                   const SerializerOptions& options) const override {
        if (reader.TryReadNil()) return nullptr;
        return std::make_shared<T>(GetFormatter<Record>(options).Deserialize(reader, options));
    }
    std::shared_ptr<T> ReadJson(const JsonValue& value, const SerializerOptions& options) const override {
        if (value.IsNull()) return nullptr;
        return std::make_shared<T>(GetFormatter<Record>(options).ReadJson(value, options));
    }
};

// An array of elements in order. A plain vector has no null state: nil reads as empty; use
// std::optional<std::vector<T>> where null and empty differ.
template <class T>
class VectorFormatter final : public Formatter<std::vector<T>> {
public:
    void Serialize(MessagePackWriter& writer, const std::vector<T>& value,
                   const SerializerOptions& options) const override {
        writer.WriteArrayHeader(value.size());
        detail::WithFormatter(GetFormatter<T>(options), [&](const auto& element) {
            for (const T& item : value) element.Serialize(writer, item, options);
        });
    }
    std::vector<T> Deserialize(MessagePackReader& reader, const SerializerOptions& options) const override {
        if (reader.TryReadNil()) return {};
        MessagePackReader::NestingScope scope(reader);
        const std::uint32_t count = reader.ReadArrayHeader();
        std::vector<T> result;
        result.reserve(std::min<std::size_t>(count, detail::MaxReserve));
        detail::WithFormatter(GetFormatter<T>(options), [&](const auto& element) {
            for (std::uint32_t i = 0; i < count; ++i) result.push_back(element.Deserialize(reader, options));
        });
        return result;
    }
    std::vector<T> ReadJson(const JsonValue& value, const SerializerOptions& options) const override {
        if (value.IsNull()) return {};
        if (value.GetKind() != JsonValue::Kind::Array) JsonValue::NotDirect();
        std::vector<T> result;
        result.reserve(value.Count());  // counted by the parser, not claimed by the data
        detail::WithFormatter(GetFormatter<T>(options), [&](const auto& element) {
            value.ForEachElement(
                [&](const JsonValue& item) { result.push_back(element.ReadJson(item, options)); });
        });
        return result;
    }
};

// A map in insertion order. A key that occurs twice keeps its first position and its last value; nil
// reads as empty.
template <class K, class V>
class OrderedMapFormatter final : public Formatter<OrderedMap<K, V>> {
public:
    void Serialize(MessagePackWriter& writer, const OrderedMap<K, V>& value,
                   const SerializerOptions& options) const override {
        writer.WriteMapHeader(value.size());
        detail::WithFormatter(GetFormatter<K>(options), [&](const auto& keys) {
            detail::WithFormatter(GetFormatter<V>(options), [&](const auto& values) {
                for (const auto& [key, item] : value) {
                    keys.Serialize(writer, key, options);
                    values.Serialize(writer, item, options);
                }
            });
        });
    }
    OrderedMap<K, V> Deserialize(MessagePackReader& reader, const SerializerOptions& options) const override {
        if (reader.TryReadNil()) return {};
        MessagePackReader::NestingScope scope(reader);
        const std::uint32_t count = reader.ReadMapHeader();
        OrderedMap<K, V> result;
        result.reserve(std::min<std::size_t>(count, detail::MaxReserve));
        detail::WithFormatter(GetFormatter<K>(options), [&](const auto& keys) {
            detail::WithFormatter(GetFormatter<V>(options), [&](const auto& values) {
                for (std::uint32_t i = 0; i < count; ++i) {
                    K key = keys.Deserialize(reader, options);
                    result.insert_or_assign(key, values.Deserialize(reader, options));
                }
            });
        });
        return result;
    }
    // JSON keys are text: only a map keyed by text with the built-in text formatter is read in place.
    OrderedMap<K, V> ReadJson(const JsonValue& value, const SerializerOptions& options) const override {
        if (value.IsNull()) return {};
        if constexpr (!std::same_as<K, std::string>) {
            JsonValue::NotDirect();
        } else {
            if (value.GetKind() != JsonValue::Kind::Object ||
                typeid(GetFormatter<K>(options)) != typeid(StringFormatter))
                JsonValue::NotDirect();
            OrderedMap<K, V> result;
            result.reserve(value.Count());
            detail::WithFormatter(GetFormatter<V>(options), [&](const auto& values) {
                value.ForEachField([&](std::string_view key, const JsonValue& item) {
                    result.insert_or_assign(std::string(key), values.ReadJson(item, options));
                });
            });
            return result;
        }
    }
};

namespace detail {
// One formatter object per type for the whole process, so lookups return the same object every time.
template <class F>
const F& Instance() {
    static const F instance;
    return instance;
}
}  // namespace detail

template <>
struct BuiltinFormatter<bool> {
    using Type = BoolFormatter;
    static const Formatter<bool>& Get() { return detail::Instance<BoolFormatter>(); }
};
template <std::integral T>
requires(!std::same_as<T, bool>) struct BuiltinFormatter<T> {
    using Type = IntegerFormatter<T>;
    static const Formatter<T>& Get() { return detail::Instance<IntegerFormatter<T>>(); }
};
template <std::floating_point T>
struct BuiltinFormatter<T> {
    using Type = FloatFormatter<T>;
    static const Formatter<T>& Get() { return detail::Instance<FloatFormatter<T>>(); }
};
template <class E>
requires std::is_enum_v<E>
struct BuiltinFormatter<E> {
    using Type = EnumFormatter<E>;
    static const Formatter<E>& Get() { return detail::Instance<EnumFormatter<E>>(); }
};
template <>
struct BuiltinFormatter<std::string> {
    using Type = StringFormatter;
    static const Formatter<std::string>& Get() { return detail::Instance<StringFormatter>(); }
};
template <>
struct BuiltinFormatter<Bytes> {
    using Type = BytesFormatter;
    static const Formatter<Bytes>& Get() { return detail::Instance<BytesFormatter>(); }
};
template <class T>
struct BuiltinFormatter<std::optional<T>> {
    using Type = OptionalFormatter<T>;
    static const Formatter<std::optional<T>>& Get() { return detail::Instance<OptionalFormatter<T>>(); }
};
template <class T>
struct BuiltinFormatter<std::shared_ptr<T>> {
    using Type = SharedPtrFormatter<T>;
    static const Formatter<std::shared_ptr<T>>& Get() { return detail::Instance<SharedPtrFormatter<T>>(); }
};
template <class T>
struct BuiltinFormatter<std::vector<T>> {
    using Type = VectorFormatter<T>;
    static const Formatter<std::vector<T>>& Get() { return detail::Instance<VectorFormatter<T>>(); }
};
template <class K, class V>
struct BuiltinFormatter<OrderedMap<K, V>> {
    using Type = OrderedMapFormatter<K, V>;
    static const Formatter<OrderedMap<K, V>>& Get() { return detail::Instance<OrderedMapFormatter<K, V>>(); }
};

namespace detail {
// Calls body with the formatter as its own final class when it is one of the built-in formatters of T
// (the chain's or another instance of the same class: they hold no state), so that the calls inside body
// are direct and inlined; otherwise with the formatter as it is. Loops over elements and the members of
// records go through here once per container or member, not once per virtual call.
template <class T, class Body>
decltype(auto) WithFormatter(const Formatter<T>& formatter, Body&& body) {
    if constexpr (HasBuiltinFormatter<T>) {
        using Builtin = typename BuiltinFormatter<T>::Type;
        if (typeid(formatter) == typeid(Builtin)) return body(static_cast<const Builtin&>(formatter));
    }
    return body(formatter);
}
}  // namespace detail

}  // namespace engine::codec
