#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// One player level: the experience that reaches it, the heart capacity there and the loading tips.
class PlayerLevelMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "player_level";

    int32_t id = 0;
    int32_t level = 0;
    int32_t max_heart = 0;
    int32_t required_xp = 0;
    std::vector<int32_t> tips_ids;

    PlayerLevelMaster() = default;
    PlayerLevelMaster(int32_t id, int32_t level, int32_t max_heart, int32_t required_xp,
                      std::vector<int32_t> tips_ids);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return id; }
};

// The player_level row as a map from column names to values, written in column order.
class PlayerLevelMasterFormatter final : public engine::codec::MapRecordFormatter<PlayerLevelMaster> {
public:
    PlayerLevelMasterFormatter();
};
