/*
 * Constructs trunk_item rows and maps their five integer columns by name.
 */
#include "masterdata/TrunkItemMaster.h"

using engine::codec::Field;

// item_id, count and weight sit side by side with one type, so the compiler cannot catch a swap.
TrunkItemMaster::TrunkItemMaster(int32_t id, int32_t type, int32_t item_id, int32_t count, int32_t weight)
    : id(id), type(type), item_id(item_id), count(count), weight(weight) {}

TrunkItemMasterFormatter::TrunkItemMasterFormatter()
    : MapRecordFormatter({Field("id", &TrunkItemMaster::id), Field("type", &TrunkItemMaster::type),
                          Field("item_id", &TrunkItemMaster::item_id),
                          Field("count", &TrunkItemMaster::count),
                          Field("weight", &TrunkItemMaster::weight)}) {}
