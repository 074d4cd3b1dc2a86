#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// One entry of a shop product's contents: the shop rows with this shop_group_id give it.
class ShopGroupMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "shop_group";

    int32_t id = 0;
    int32_t shop_group_id = 0;
    int32_t priority = 0;
    int32_t reward_item_id = 0;
    int32_t reward_count = 0;

    ShopGroupMaster() = default;
    ShopGroupMaster(int32_t id, int32_t shop_group_id, int32_t priority, int32_t reward_item_id,
                    int32_t reward_count);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return priority; }
};

// The shop_group row as a map from column names to values, written in column order.
class ShopGroupMasterFormatter final : public engine::codec::MapRecordFormatter<ShopGroupMaster> {
public:
    ShopGroupMasterFormatter();
};
