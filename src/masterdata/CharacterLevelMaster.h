#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// One friendship level of the residents: the presents a resident must have received to reach it.
class CharacterLevelMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "character_level";

    int32_t id = 0;
    int32_t level = 0;
    int32_t friendship_count = 0;

    CharacterLevelMaster() = default;
    CharacterLevelMaster(int32_t id, int32_t level, int32_t friendship_count);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return id; }
};

// The character_level row as a map from column names to values, written in column order.
class CharacterLevelMasterFormatter final : public engine::codec::MapRecordFormatter<CharacterLevelMaster> {
public:
    CharacterLevelMasterFormatter();
};
