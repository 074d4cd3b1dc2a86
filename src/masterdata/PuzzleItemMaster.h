#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// One hidden object, with the puzzle modes in which it is never a target.
class PuzzleItemMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "puzzle_item";

    int32_t id = 0;
    int32_t no_word = 0;
    int32_t no_silhouette = 0;

    PuzzleItemMaster() = default;
    PuzzleItemMaster(int32_t id, int32_t no_word, int32_t no_silhouette);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return id; }
};

// The puzzle_item row as a map from column names to values, written in column order.
class PuzzleItemMasterFormatter final : public engine::codec::MapRecordFormatter<PuzzleItemMaster> {
public:
    PuzzleItemMasterFormatter();
};
