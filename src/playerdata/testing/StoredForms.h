#pragma once

// Stored forms that no record of ours writes, as a damaged save or one of a later version lies on the
// device: a user save whose element at one position holds other bytes, written through the store.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/codec/Bytes.h"
#include "engine/codec/Formatter.h"
#include "engine/codec/MessagePackReader.h"
#include "engine/codec/MessagePackWriter.h"
#include "engine/codec/Serializer.h"
#include "engine/codec/SerializerOptions.h"
#include "engine/codec/TableResolver.h"
#include "playerdata/UserSave.h"
#include "store/LocalData.h"
#include "store/SaveName.h"

namespace playerdata_testing {

// The stored form of `user` with the element at `position` replaced by `element`.
inline engine::codec::Bytes UserSaveFormWith(const UserSave& user, std::size_t position,
                                             engine::codec::ByteSpan element) {
    const engine::codec::Bytes stored = engine::codec::Serializer::Serialize(user);
    engine::codec::MessagePackReader reader(stored);
    const std::uint32_t count = reader.ReadArrayHeader();
    engine::codec::MessagePackWriter writer;
    writer.WriteArrayHeader(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t start = reader.Position();
        reader.Skip();
        writer.WriteRaw(i == position ? element : reader.Data().subspan(start, reader.Position() - start));
    }
    return writer.Take();
}

// Writes MessagePack bytes as the store writes a record's, under `fileName` in the persistent data
// folder.
inline void SaveStoredForm(engine::codec::ByteSpan plaintext,
                           std::string_view fileName = SaveName::UserSave) {
    struct Stored {
        engine::codec::ByteSpan bytes;
    };
    struct StoredFormatter final : engine::codec::Formatter<Stored> {
        void Serialize(engine::codec::MessagePackWriter& writer, const Stored& value,
                       const engine::codec::SerializerOptions&) const override {
            writer.WriteRaw(value.bytes);
        }
        Stored Deserialize(engine::codec::MessagePackReader& reader,
                           const engine::codec::SerializerOptions&) const override {
            reader.Fail(reader.Position(), "written only");
        }
    };
    // Options of its own for this one save; the game's chain is back before anything else serializes.
    auto resolver = std::make_shared<engine::codec::TableResolver>();
    resolver->Add<Stored, StoredFormatter>();
    const std::shared_ptr<const engine::codec::SerializerOptions> game =
        engine::codec::SerializerOptions::Default();
    engine::codec::SerializerOptions::SetDefault(
        std::make_shared<engine::codec::SerializerOptions>(resolver));
    const Nimbel::SaveStatus status = Nimbel::LocalData::Save(Stored{plaintext}, fileName);
    engine::codec::SerializerOptions::SetDefault(game);
    ASSERT_TRUE(status) << status.detail;
}

// The item store's stored form with booster differences of {1: 2^63 - 1}, a count beyond any 32-bit
// one: [true, 0, {1: 2^63 - 1}, {}, {}, 0, {}].
inline engine::codec::Bytes ItemsWithAnOutOfRangeBooster() {
    engine::codec::MessagePackWriter writer;
    writer.WriteArrayHeader(7), writer.WriteBool(true), writer.WriteInt(0);
    writer.WriteMapHeader(1), writer.WriteInt(1), writer.WriteInt(INT64_MAX);
    writer.WriteMapHeader(0), writer.WriteMapHeader(0), writer.WriteInt(0), writer.WriteMapHeader(0);
    return writer.Take();
}

}  // namespace playerdata_testing
