/*
 * Builds deco rows and ties each column name to its field.
 */
#include "masterdata/DecoMaster.h"

using engine::codec::Field;

DecoMaster::DecoMaster(int32_t id, int32_t deco_type, int32_t size_x, int32_t size_y, int32_t effect_id)
    : id(id), deco_type(deco_type), size_x(size_x), size_y(size_y), effect_id(effect_id) {}

// The list order is the order in which columns are written; keep it when adding one.
DecoMasterFormatter::DecoMasterFormatter()
    : MapRecordFormatter({Field("id", &DecoMaster::id), Field("deco_type", &DecoMaster::deco_type),
                          Field("size_x", &DecoMaster::size_x), Field("size_y", &DecoMaster::size_y),
                          Field("effect_id", &DecoMaster::effect_id)}) {}
