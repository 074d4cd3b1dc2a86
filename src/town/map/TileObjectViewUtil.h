#pragma once

#include <cstdint>

// A deco's footprint in tiles: x wide, y high.
struct TileSize {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const TileSize&) const = default;
};

class TileObjectViewUtil {
public:
    // A mirrored deco stands on its footprint turned: width and height swap.
    static TileSize GetFlippedSize(TileSize size, bool isFlipped) {
        return isFlipped ? TileSize{size.y, size.x} : size;
    }
    // The footprint of a deco ("deco" row's size_x by size_y), turned when mirrored. A deco id without a
    // row has no footprint (0 by 0): layouts are not checked against the master data, and such a deco
    // then takes no tile.
    static TileSize GetSizeWithFlipped(std::int32_t decoId, bool isFlipped);
};
