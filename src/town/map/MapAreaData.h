#pragma once

#include <cstdint>

#include "playerdata/town/DecoData.h"

// A box of town tiles: the minimum corner is inside it, the maximum corner (minimum plus size) is not.
struct TileBounds {
    TileCoordinate min;
    std::int32_t sizeX = 0;
    std::int32_t sizeY = 0;

    std::int32_t XMin() const { return min.x; }
    std::int32_t YMin() const { return min.y; }
    std::int32_t XMax() const { return min.x + sizeX; }
    std::int32_t YMax() const { return min.y + sizeY; }

    bool operator==(const TileBounds&) const = default;
};

// The part of the town grid where decos may stand, as the scene sets it.
class MapAreaData {
public:
    MapAreaData() = default;
    MapAreaData(std::int32_t id, TileBounds bounds) : _id(id), _bounds(bounds) {}

    std::int32_t Id() const { return _id; }
    const TileBounds& Bounds() const { return _bounds; }

    bool operator==(const MapAreaData&) const = default;

private:
    std::int32_t _id = 0;
    TileBounds _bounds;
};
