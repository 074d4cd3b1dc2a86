/*
 * Maps tiles and placed decorations to their stored arrays, with tile coordinates written at a
 * fixed width.
 */
#include "playerdata/town/DecoData.h"

#include "playerdata/FixedWidthInteger.h"

using engine::codec::Field;

TileCoordinateFormatter::TileCoordinateFormatter()
    : ArrayRecordFormatter({Field(&TileCoordinate::x), Field(&TileCoordinate::y)}) {}

void TileCoordinateFormatter::Serialize(engine::codec::MessagePackWriter& writer, const TileCoordinate& value,
                                        const engine::codec::SerializerOptions&) const {
    // Written by hand for the integer width; the order x, y must match the fields given to the
    // constructor, which reading uses.
    writer.WriteArrayHeader(2);
    playerdata::WriteFixedInt32(writer, value.x);
    playerdata::WriteFixedInt32(writer, value.y);
}

DecoDataFormatter::DecoDataFormatter()
    : ArrayRecordFormatter(
          {Field(&DecoData::Id), Field(&DecoData::Coordinate), Field(&DecoData::IsFlipped)}) {}
