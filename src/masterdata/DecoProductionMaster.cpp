/*
 * Builds deco_production rows and ties each column name to the member that holds its value.
 */
#include "masterdata/DecoProductionMaster.h"

using engine::codec::Field;

DecoProductionMaster::DecoProductionMaster(int32_t id, int32_t production_effect_group, int32_t x, int32_t y)
    : id(id), production_effect_group(production_effect_group), x(x), y(y) {}

// The order of this list is the order in which the columns are written.
DecoProductionMasterFormatter::DecoProductionMasterFormatter()
    : MapRecordFormatter({Field("id", &DecoProductionMaster::id),
                          Field("production_effect_group", &DecoProductionMaster::production_effect_group),
                          Field("x", &DecoProductionMaster::x), Field("y", &DecoProductionMaster::y)}) {}
