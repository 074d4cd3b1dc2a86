#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/codec/Serializer.h"

namespace engine::codec {

// One stored member of a record: how to write it, read it and reset it to its type's zero value (0,
// false, no string, empty list, no record). Its value goes through the formatter of its type taken from
// the options, so nested records and collections follow the resolver chain. The key is used by
// map-form records only.
template <class T>
class RecordMember {
public:
    class Access {
    public:
        virtual ~Access() = default;
        virtual void Write(MessagePackWriter& writer, const T& record,
                           const SerializerOptions& options) const = 0;
        virtual void Read(MessagePackReader& reader, T& record, const SerializerOptions& options) const = 0;
        virtual void SetZero(T& record) const = 0;
        // The member from a value of parsed JSON; by default, as Read takes the value's MessagePack.
        virtual void ReadJson(const JsonValue& value, T& record, const SerializerOptions& options) const {
            struct Call {
                const Access& access;
                T& record;
                const SerializerOptions& options;
            } call{*this, record, options};
            detail::ReadThroughMessagePack(
                value, MaxDepthOf(options),
                [](void* context, MessagePackReader& reader) {
                    Call& c = *static_cast<Call*>(context);
                    c.access.Read(reader, c.record, c.options);
                },
                &call);
        }
    };

    RecordMember(std::string key, std::shared_ptr<const Access> access)
        : _key(std::move(key)), _access(std::move(access)) {}

    const std::string& Key() const { return _key; }
    void Write(MessagePackWriter& writer, const T& record, const SerializerOptions& options) const {
        _access->Write(writer, record, options);
    }
    void Read(MessagePackReader& reader, T& record, const SerializerOptions& options) const {
        _access->Read(reader, record, options);
    }
    void ReadJson(const JsonValue& value, T& record, const SerializerOptions& options) const {
        _access->ReadJson(value, record, options);
    }
    void SetZero(T& record) const { _access->SetZero(record); }

private:
    std::string _key;
    std::shared_ptr<const Access> _access;
};

namespace detail {

template <class T, class M>
class FieldAccess final : public RecordMember<T>::Access {
public:
    explicit FieldAccess(M T::*field) : _field(field) {}
    void Write(MessagePackWriter& writer, const T& record, const SerializerOptions& options) const override {
        detail::WithFormatter(GetFormatter<M>(options),
                              [&](const auto& f) { f.Serialize(writer, record.*_field, options); });
    }
    void Read(MessagePackReader& reader, T& record, const SerializerOptions& options) const override {
        detail::WithFormatter(GetFormatter<M>(options),
                              [&](const auto& f) { record.*_field = f.Deserialize(reader, options); });
    }
    void ReadJson(const JsonValue& value, T& record, const SerializerOptions& options) const override {
        detail::WithFormatter(GetFormatter<M>(options),
                              [&](const auto& f) { record.*_field = f.ReadJson(value, options); });
    }
    void SetZero(T& record) const override { record.*_field = M{}; }

private:
    M T::*_field;
};

template <class T, class M, class Get, class Set>
class AccessorAccess final : public RecordMember<T>::Access {
public:
    AccessorAccess(Get get, Set set) : _get(std::move(get)), _set(std::move(set)) {}
    void Write(MessagePackWriter& writer, const T& record, const SerializerOptions& options) const override {
        const M& value = std::invoke(_get, record);
        GetFormatter<M>(options).Serialize(writer, value, options);
    }
    void Read(MessagePackReader& reader, T& record, const SerializerOptions& options) const override {
        std::invoke(_set, record, GetFormatter<M>(options).Deserialize(reader, options));
    }
    void ReadJson(const JsonValue& value, T& record, const SerializerOptions& options) const override {
        std::invoke(_set, record, GetFormatter<M>(options).ReadJson(value, options));
    }
    void SetZero(T& record) const override { std::invoke(_set, record, M{}); }

private:
    Get _get;
    Set _set;
};

}  // namespace detail

// A data member, for array-form records: Field(&SettingSave::SoundEffectVolume).
// A formatter that is a friend of the record may name its private fields.
template <class T, class M>
RecordMember<T> Field(M T::*field) {
    return {std::string(), std::make_shared<const detail::FieldAccess<T, M>>(field)};
}

// A data member under a string key, for map-form records: Field("spot_id", &SpotStageMaster::spot_id).
template <class T, class M>
RecordMember<T> Field(std::string key, M T::*field) {
    return {std::move(key), std::make_shared<const detail::FieldAccess<T, M>>(field)};
}

// A member reached through a getter and a setter (member functions or callables):
//     Accessor<SettingSave, int32_t>(&SettingSave::GetVolume, &SettingSave::SetVolume)
template <class T, class M, class Get, class Set>
RecordMember<T> Accessor(Get get, Set set) {
    return {std::string(),
            std::make_shared<const detail::AccessorAccess<T, M, Get, Set>>(std::move(get), std::move(set))};
}

template <class T, class M, class Get, class Set>
RecordMember<T> Accessor(std::string key, Get get, Set set) {
    return {std::move(key),
            std::make_shared<const detail::AccessorAccess<T, M, Get, Set>>(std::move(get), std::move(set))};
}

// A record that adapts an older stored form after reading (creates members a shorter form lacks).
template <class T>
concept HasAfterDeserialize = requires(T& record) {
    record.OnAfterDeserialize();
};

}  // namespace engine::codec
