/*
 * Writes a queued ruby record as a four-element MessagePack array and reads it back, also
 * accepting shorter and longer arrays.
 */
#include "playerdata/DroppedRubySaveFormatter.h"

#include <array>

void DroppedRubyItemFormatter::Serialize(engine::codec::MessagePackWriter& writer,
                                         const DroppedRubySave::ModifyItem& value,
                                         const engine::codec::SerializerOptions&) const {
    // Positions are the format: Deserialize reads element 0 as the 64-bit time and elements 1 to 3
    // as 32-bit values.
    writer.WriteArrayHeader(4);
    writer.WriteInt(value.CreatedAt);
    writer.WriteInt(value.Amount);
    writer.WriteInt(value.DropGroup);
    writer.WriteInt(value.TreasureGroup);
}

DroppedRubySave::ModifyItem DroppedRubyItemFormatter::Deserialize(
    engine::codec::MessagePackReader& reader, const engine::codec::SerializerOptions&) const {
    // A nil entry, never written, reads as an empty play, like a record with every element missing.
    if (reader.TryReadNil()) return DroppedRubySave::ModifyItem(0, 0, 0, 0);
    engine::codec::MessagePackReader::NestingScope scope(reader);
    const std::uint32_t count = reader.ReadArrayHeader();
    std::int64_t createdAt = 0;
    std::array<std::int32_t, 3> values{};
    // Missing elements keep their 0 and surplus ones are skipped, so the reader ends just past the
    // record: [5, 6] gives (5, 6, 0, 0).
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i == 0)
            createdAt = reader.ReadInt64();
        else if (i <= values.size())
            values[i - 1] = reader.ReadInt32();
        else
            reader.Skip();
    }
    return DroppedRubySave::ModifyItem(createdAt, values[0], values[1], values[2]);
}
