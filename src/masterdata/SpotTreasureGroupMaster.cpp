/*
 * Constructs spot_treasure_group rows and maps their five integer columns by name.
 */
#include "masterdata/SpotTreasureGroupMaster.h"

using engine::codec::Field;

// weight is kept as given; this constructor does not scale it or relate it to other rows of the
// group.
SpotTreasureGroupMaster::SpotTreasureGroupMaster(int32_t id, int32_t treasure_group_id, int32_t item_id,
                                                 int32_t count, int32_t weight)
    : id(id), treasure_group_id(treasure_group_id), item_id(item_id), count(count), weight(weight) {}

// treasure_group_id is an ordinary column, so several rows can carry the same value under
// different ids.
SpotTreasureGroupMasterFormatter::SpotTreasureGroupMasterFormatter()
    : MapRecordFormatter({Field("id", &SpotTreasureGroupMaster::id),
                          Field("treasure_group_id", &SpotTreasureGroupMaster::treasure_group_id),
                          Field("item_id", &SpotTreasureGroupMaster::item_id),
                          Field("count", &SpotTreasureGroupMaster::count),
                          Field("weight", &SpotTreasureGroupMaster::weight)}) {}
