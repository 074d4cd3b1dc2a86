/*
 * Builds location effect rows and maps their four columns to members.
 */
#include "masterdata/LocationEffectMaster.h"

using engine::codec::Field;

LocationEffectMaster::LocationEffectMaster(int32_t id, int32_t effect_type, int32_t target_spot,
                                           int32_t effect_value)
    : id(id), effect_type(effect_type), target_spot(target_spot), effect_value(effect_value) {}

// The kind travels as a plain int32_t: nothing here checks it against LocationEffectType, so
// readers of the row must expect other numbers.
LocationEffectMasterFormatter::LocationEffectMasterFormatter()
    : MapRecordFormatter({Field("id", &LocationEffectMaster::id),
                          Field("effect_type", &LocationEffectMaster::effect_type),
                          Field("target_spot", &LocationEffectMaster::target_spot),
                          Field("effect_value", &LocationEffectMaster::effect_value)}) {}
