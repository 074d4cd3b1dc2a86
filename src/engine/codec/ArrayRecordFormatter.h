#pragma once

#include <vector>

#include "engine/codec/RecordMember.h"

namespace engine::codec {

// A record stored as a MessagePack array whose element i is member i, in the order given. Reading
// accepts any length: elements past the last member are skipped whole, and a member whose element is
// missing gets its type's zero value rather than the constructor's default. The record is built with its
// default constructor, every member is then assigned, and T::OnAfterDeserialize() runs when T has it.
// Nil reads as a new record, as the default constructor makes it, so that one nil where a record is held
// by value (a member, a list element, a map value) does not fail the whole stored value; hold it as
// std::shared_ptr<T> or std::optional<T> where nil must read as none. Any other value that is not an
// array is a DecodeError.
//
//     class SettingSaveFormatter final : public ArrayRecordFormatter<SettingSave> {
//     public:
//         SettingSaveFormatter()
//             : ArrayRecordFormatter({Field(&SettingSave::SoundEffectVolume),
//                                     Field(&SettingSave::BackgroundMusicVolume)}) {}
//     };
template <class T>
class ArrayRecordFormatter : public Formatter<T> {
public:
    explicit ArrayRecordFormatter(std::vector<RecordMember<T>> members) : _members(std::move(members)) {}

    void Serialize(MessagePackWriter& writer, const T& value,
                   const SerializerOptions& options) const override {
        writer.WriteArrayHeader(_members.size());
        for (const RecordMember<T>& member : _members) member.Write(writer, value, options);
    }

    T Deserialize(MessagePackReader& reader, const SerializerOptions& options) const override {
        if (reader.TryReadNil()) return T{};
        MessagePackReader::NestingScope scope(reader);
        const std::uint32_t count = reader.ReadArrayHeader();
        T record{};
        for (const RecordMember<T>& member : _members) member.SetZero(record);
        for (std::uint32_t i = 0; i < count; ++i) {
            if (i < _members.size())
                _members[i].Read(reader, record, options);
            else
                reader.Skip();
        }
        if constexpr (HasAfterDeserialize<T>) record.OnAfterDeserialize();
        return record;
    }

    T ReadJson(const JsonValue& value, const SerializerOptions& options) const override {
        if (value.IsNull()) return T{};
        if (value.GetKind() != JsonValue::Kind::Array) JsonValue::NotDirect();
        T record{};
        for (const RecordMember<T>& member : _members) member.SetZero(record);
        std::size_t i = 0;
        value.ForEachElement([&](const JsonValue& element) {
            if (i < _members.size()) _members[i].ReadJson(element, record, options);
            ++i;
        });
        if constexpr (HasAfterDeserialize<T>) record.OnAfterDeserialize();
        return record;
    }

    std::size_t MemberCount() const { return _members.size(); }

private:
    std::vector<RecordMember<T>> _members;
};

}  // namespace engine::codec
