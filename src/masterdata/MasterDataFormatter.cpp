/*
 * Writes the version stamp as a one-element array and reads it back, leaving the tables out.
 */
#include "masterdata/MasterDataFormatter.h"

#include <cstdint>

namespace Tarka::Setting {

void MasterDataFormatter::Serialize(engine::codec::MessagePackWriter& writer, const MasterData& value,
                                    const engine::codec::SerializerOptions&) const {
    writer.WriteArrayHeader(1);
    writer.WriteInt(value.UpdatedAt());
}

MasterData MasterDataFormatter::Deserialize(engine::codec::MessagePackReader& reader,
                                            const engine::codec::SerializerOptions&) const {
    engine::codec::MessagePackReader::NestingScope scope(reader);
    const std::uint32_t count = reader.ReadArrayHeader();
    int32_t updatedAt = 0;
    // Elements after the first must still be consumed, so that the reader ends up behind the whole
    // array; for an empty array the loop does not run and the stamp stays 0.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i == 0)
            updatedAt = reader.ReadInteger<int32_t>();
        else
            reader.Skip();
    }
    return MasterData(updatedAt);
}

}  // namespace Tarka::Setting
