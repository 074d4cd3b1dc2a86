/*
 * Sets up shop_group rows and ties their five columns to members for reading and writing.
 */
#include "masterdata/ShopGroupMaster.h"

using engine::codec::Field;

// The parameters are alike in type, so swapping shop_group_id and priority would still compile.
ShopGroupMaster::ShopGroupMaster(int32_t id, int32_t shop_group_id, int32_t priority, int32_t reward_item_id,
                                 int32_t reward_count)
    : id(id),
      shop_group_id(shop_group_id),
      priority(priority),
      reward_item_id(reward_item_id),
      reward_count(reward_count) {}

// Here priority is a column of its own, which Priority() returns instead of id.
ShopGroupMasterFormatter::ShopGroupMasterFormatter()
    : MapRecordFormatter({Field("id", &ShopGroupMaster::id),
                          Field("shop_group_id", &ShopGroupMaster::shop_group_id),
                          Field("priority", &ShopGroupMaster::priority),
                          Field("reward_item_id", &ShopGroupMaster::reward_item_id),
                          Field("reward_count", &ShopGroupMaster::reward_count)}) {}
