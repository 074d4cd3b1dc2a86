/*
 * Builds location skin rows and maps their three columns.
 */
#include "masterdata/LocationSkinMaster.h"

using engine::codec::Field;

LocationSkinMaster::LocationSkinMaster(int32_t id, int32_t location_id, int32_t effect_id)
    : id(id), location_id(location_id), effect_id(effect_id) {}

// The strings are the keys of the written map: renaming a member must leave them as they are.
LocationSkinMasterFormatter::LocationSkinMasterFormatter()
    : MapRecordFormatter({Field("id", &LocationSkinMaster::id),
                          Field("location_id", &LocationSkinMaster::location_id),
                          Field("effect_id", &LocationSkinMaster::effect_id)}) {}
