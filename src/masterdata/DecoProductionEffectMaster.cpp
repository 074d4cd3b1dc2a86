/*
 * Builds rows of six integer columns and ties each column name to its field, so that one list
 * serves both reading and writing.
 */
#include "masterdata/DecoProductionEffectMaster.h"

using engine::codec::Field;

// In each initializer the outer name is the field and the inner one the parameter.
DecoProductionEffectMaster::DecoProductionEffectMaster(int32_t id, int32_t group, int32_t grade,
                                                       int32_t interval_sec, int32_t item_id,
                                                       int32_t item_count)
    : id(id),
      group(group),
      grade(grade),
      interval_sec(interval_sec),
      item_id(item_id),
      item_count(item_count) {}

// A new field needs an entry here as well, or it is neither read nor written.
DecoProductionEffectMasterFormatter::DecoProductionEffectMasterFormatter()
    : MapRecordFormatter({Field("id", &DecoProductionEffectMaster::id),
                          Field("group", &DecoProductionEffectMaster::group),
                          Field("grade", &DecoProductionEffectMaster::grade),
                          Field("interval_sec", &DecoProductionEffectMaster::interval_sec),
                          Field("item_id", &DecoProductionEffectMaster::item_id),
                          Field("item_count", &DecoProductionEffectMaster::item_count)}) {}
