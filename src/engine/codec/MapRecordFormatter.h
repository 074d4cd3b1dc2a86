#pragma once

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/codec/RecordMember.h"

namespace engine::codec {

// What a nil map key means: SkipValue takes it as naming no member and skips its value; Reject makes it a
// DecodeError like any other key that is not a string, for formats whose keys are always strings.
enum class NilKey { SkipValue, Reject };

// A record stored as a MessagePack map from string keys to members, written in the order given with
// every key present. Reading takes entries in any order: keys match byte for byte (case-sensitive),
// an unknown key (and, by default, a nil key) has its value skipped whole, a missing key leaves the default
// that T's constructor set, and a key given twice keeps the later value. A key of another kind, or a member
// value of the wrong kind, is a DecodeError; the record is only returned once every entry has been read, so a
// failure leaves the caller's variable untouched. T::OnAfterDeserialize() runs when T has it.
//
//     MapRecordFormatter<ItemMaster>({Field("id", &ItemMaster::id),
//                                     Field("item_type", &ItemMaster::item_type)})
template <class T>
class MapRecordFormatter : public Formatter<T> {
public:
    explicit MapRecordFormatter(std::vector<RecordMember<T>> members, NilKey nilKey = NilKey::SkipValue)
        : _members(std::move(members)), _nilKey(nilKey) {
        _encodedKeys.reserve(_members.size());
        for (std::size_t i = 0; i < _members.size(); ++i) {
            const std::string& key = _members[i].Key();
            if (key.empty()) throw std::invalid_argument("MapRecordFormatter: a member has no key");
            _encodedKeys.push_back(MessagePackWriter::EncodeString(key));
            _lookup.emplace_back(key, i);
        }
        std::sort(_lookup.begin(), _lookup.end());
        auto duplicate = std::adjacent_find(_lookup.begin(), _lookup.end(),
                                            [](const auto& a, const auto& b) { return a.first == b.first; });
        if (duplicate != _lookup.end())
            throw std::invalid_argument("MapRecordFormatter: key \"" + duplicate->first +
                                        "\" is given twice");
    }

    void Serialize(MessagePackWriter& writer, const T& value,
                   const SerializerOptions& options) const override {
        writer.WriteMapHeader(_members.size());
        for (std::size_t i = 0; i < _members.size(); ++i) {
            writer.WriteRaw(_encodedKeys[i]);
            _members[i].Write(writer, value, options);
        }
    }

    T Deserialize(MessagePackReader& reader, const SerializerOptions& options) const override {
        MessagePackReader::NestingScope scope(reader);
        const std::uint32_t count = reader.ReadMapHeader();
        T record{};
        for (std::uint32_t i = 0; i < count; ++i) {
            // Rows name their keys in the order written, each in its shortest form: the key at entry i
            // is most often member i's, matched byte for byte without a search.
            if (i < _members.size() && reader.TryReadEncoded(_encodedKeys[i])) {
                _members[i].Read(reader, record, options);
                continue;
            }
            const RecordMember<T>* member = nullptr;
            if (_nilKey == NilKey::Reject || !reader.TryReadNil()) {
                if (reader.PeekType() != MessagePackType::String) {
                    reader.Fail(reader.Position(), std::string("a record key must be a string, found ") +
                                                       ToString(reader.PeekType()));
                }
                member = Find(reader.ReadStringView());
            }
            if (member)
                member->Read(reader, record, options);
            else
                reader.Skip();
        }
        if constexpr (HasAfterDeserialize<T>) record.OnAfterDeserialize();
        return record;
    }

    // In place, when every key is named once; a repeated key leaves the record to the reading of its
    // MessagePack, which takes the later value in the first key's place.
    T ReadJson(const JsonValue& value, const SerializerOptions& options) const override {
        if (value.GetKind() != JsonValue::Kind::Object) JsonValue::NotDirect();
        T record{};
        // Which members are read: bits of a word for up to 64 members, a list beyond.
        std::uint64_t seenBits = 0;
        std::vector<bool> seenMore;
        const auto firstTime = [&](std::size_t i) {
            bool seen;
            if (i >= 64) {
                if (seenMore.empty()) seenMore.resize(_members.size());
                seen = seenMore[i];
                seenMore[i] = true;
            } else {
                const std::uint64_t bit = std::uint64_t{1} << i;
                seen = (seenBits & bit) != 0;
                seenBits |= bit;
            }
            return !seen;
        };
        std::size_t entry = 0;
        value.ForEachField([&](std::string_view key, const JsonValue& field) {
            std::size_t i = entry++;
            if (i >= _members.size() || !SameKey(key, _members[i].Key())) {
                const RecordMember<T>* member = Find(key);
                if (!member) return;  // an unknown key
                i = static_cast<std::size_t>(member - _members.data());
            }
            if (!firstTime(i)) JsonValue::NotDirect();
            _members[i].ReadJson(field, record, options);
        });
        if constexpr (HasAfterDeserialize<T>) record.OnAfterDeserialize();
        return record;
    }

    std::size_t MemberCount() const { return _members.size(); }

private:
    static bool SameKey(std::string_view a, const std::string& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
    }

    const RecordMember<T>* Find(std::string_view key) const {
        auto it = std::lower_bound(_lookup.begin(), _lookup.end(), key,
                                   [](const auto& entry, std::string_view k) { return entry.first < k; });
        return it != _lookup.end() && it->first == key ? &_members[it->second] : nullptr;
    }

    std::vector<RecordMember<T>> _members;
    NilKey _nilKey;
    std::vector<Bytes> _encodedKeys;
    std::vector<std::pair<std::string, std::size_t>> _lookup;
};

}  // namespace engine::codec
