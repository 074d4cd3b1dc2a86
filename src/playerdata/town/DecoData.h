#pragma once

#include <cstdint>

#include "engine/codec/ArrayRecordFormatter.h"

// A tile of the town grid.
struct TileCoordinate {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const TileCoordinate&) const = default;
};

// One placed decoration: its "deco" row, the tile of its origin corner, and whether it is mirrored
// (which swaps its footprint's width and height). Two placements are the same when they stand on the same
// origin tile, whatever their deco and mirroring: removing one from a layout removes the first entry on
// that tile.
class DecoData {
public:
    std::int32_t Id = 0;
    TileCoordinate Coordinate;
    bool IsFlipped = false;

    DecoData() = default;
    DecoData(std::int32_t id, TileCoordinate coordinate, bool isFlipped)
        : Id(id), Coordinate(coordinate), IsFlipped(isFlipped) {}

    DecoData Clone() const { return *this; }

    bool operator==(const DecoData& other) const { return Coordinate == other.Coordinate; }
};

// Saved form: [x, y], each always as a 32-bit integer (0xd2 and 4 bytes); any integer form reads.
class TileCoordinateFormatter final : public engine::codec::ArrayRecordFormatter<TileCoordinate> {
public:
    TileCoordinateFormatter();
    void Serialize(engine::codec::MessagePackWriter& writer, const TileCoordinate& value,
                   const engine::codec::SerializerOptions& options) const override;
};

// Saved form: [Id, Coordinate, IsFlipped]; a missing element reads as 0, (0, 0) or false.
class DecoDataFormatter final : public engine::codec::ArrayRecordFormatter<DecoData> {
public:
    DecoDataFormatter();
};
