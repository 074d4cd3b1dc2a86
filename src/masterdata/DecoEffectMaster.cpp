/*
 * Builds deco_effect rows and ties each column name to its field.
 */
#include "masterdata/DecoEffectMaster.h"

using engine::codec::Field;

// All four parameters are int32_t, so swapped arguments still compile.
DecoEffectMaster::DecoEffectMaster(int32_t id, int32_t effect_type, int32_t target_value,
                                   int32_t effect_value)
    : id(id), effect_type(effect_type), target_value(target_value), effect_value(effect_value) {}

// The strings are the keys looked up in the data; renaming one leaves its field at 0.
DecoEffectMasterFormatter::DecoEffectMasterFormatter()
    : MapRecordFormatter({Field("id", &DecoEffectMaster::id),
                          Field("effect_type", &DecoEffectMaster::effect_type),
                          Field("target_value", &DecoEffectMaster::target_value),
                          Field("effect_value", &DecoEffectMaster::effect_value)}) {}
