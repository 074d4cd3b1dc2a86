#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// One resident of the town; its id also names the resident's texts, icons and friendship record.
class CharacterMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "character";

    int32_t id = 0;
    int32_t character_type = 0;
    int32_t priority = 0;
    int32_t open_date = 0;
    int32_t close_date = 0;

    CharacterMaster() = default;
    CharacterMaster(int32_t id, int32_t character_type, int32_t priority, int32_t open_date,
                    int32_t close_date);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return open_date; }
    int32_t CloseDate() const override { return close_date; }
    int32_t Priority() const override { return priority; }
};

// The character row as a map from column names to values, written in column order.
class CharacterMasterFormatter final : public engine::codec::MapRecordFormatter<CharacterMaster> {
public:
    CharacterMasterFormatter();
};
