#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/codec/ArrayRecordFormatter.h"
#include "engine/codec/RecordMember.h"

// The array form of a save record held by value inside another: a stored nil reads as a new record (as
// its constructor makes it) rather than failing, so one nil element does not throw away the whole save.
// A record held through std::shared_ptr still reads nil as no record.
template <class T>
class SaveRecordFormatter : public engine::codec::ArrayRecordFormatter<T> {
public:
    using engine::codec::ArrayRecordFormatter<T>::ArrayRecordFormatter;

    T Deserialize(engine::codec::MessagePackReader& reader,
                  const engine::codec::SerializerOptions& options) const override {
        if (reader.TryReadNil()) return T();
        return engine::codec::ArrayRecordFormatter<T>::Deserialize(reader, options);
    }
};

namespace save_detail {

template <class T, class M>
class NilAsNewAccess final : public engine::codec::RecordMember<T>::Access {
public:
    explicit NilAsNewAccess(M T::*field) : _field(field) {}
    void Write(engine::codec::MessagePackWriter& writer, const T& record,
               const engine::codec::SerializerOptions& options) const override {
        engine::codec::GetFormatter<M>(options).Serialize(writer, record.*_field, options);
    }
    void Read(engine::codec::MessagePackReader& reader, T& record,
              const engine::codec::SerializerOptions& options) const override {
        if (reader.TryReadNil())
            record.*_field = M();
        else
            record.*_field = engine::codec::GetFormatter<M>(options).Deserialize(reader, options);
    }
    void SetZero(T& record) const override { record.*_field = M(); }

private:
    M T::*_field;
};

}  // namespace save_detail

// A member held by value whose type's own formatter takes nil for an error (an ItemCount): nil, like a
// missing element, reads as a new value.
template <class T, class M>
engine::codec::RecordMember<T> NilAsNewField(M T::*field) {
    return {{}, std::make_shared<const save_detail::NilAsNewAccess<T, M>>(field)};
}
