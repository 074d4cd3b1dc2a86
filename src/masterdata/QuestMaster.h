#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// One quest: items a resident asks for (requested_ids paired with requested_amounts), and an item
// reward or the release of a spot.
class QuestMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "quest";

    int32_t id = 0;
    int32_t icon_id = 0;
    int32_t quest_group = 0;
    std::vector<int32_t> requested_ids;
    std::vector<int32_t> requested_amounts;
    int32_t reward_item_id = 0;
    int32_t reward_count = 0;
    int32_t release_spot = 0;
    int32_t release_quest_group = 0;

    QuestMaster() = default;
    QuestMaster(int32_t id, int32_t icon_id, int32_t quest_group, std::vector<int32_t> requested_ids,
                std::vector<int32_t> requested_amounts, int32_t reward_item_id, int32_t reward_count,
                int32_t release_spot, int32_t release_quest_group);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return id; }
};

// The quest row as a map from column names to values, written in column order.
class QuestMasterFormatter final : public engine::codec::MapRecordFormatter<QuestMaster> {
public:
    QuestMasterFormatter();
};
