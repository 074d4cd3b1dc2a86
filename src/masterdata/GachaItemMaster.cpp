/*
 * Builds gacha item rows and pairs their five columns with the members that hold them.
 */
#include "masterdata/GachaItemMaster.h"

using engine::codec::Field;

// All five arguments are int32_t, so the compiler does not notice two that are swapped.
GachaItemMaster::GachaItemMaster(int32_t id, int32_t type, int32_t item_id, int32_t count, int32_t rarity)
    : id(id), type(type), item_id(item_id), count(count), rarity(rarity) {}

GachaItemMasterFormatter::GachaItemMasterFormatter()
    : MapRecordFormatter({Field("id", &GachaItemMaster::id), Field("type", &GachaItemMaster::type),
                          Field("item_id", &GachaItemMaster::item_id),
                          Field("count", &GachaItemMaster::count),
                          Field("rarity", &GachaItemMaster::rarity)}) {}
