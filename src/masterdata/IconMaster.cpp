/*
 * Builds icon rows and describes their single column, the id.
 */
#include "masterdata/IconMaster.h"

using engine::codec::Field;

IconMaster::IconMaster(int32_t id) : id(id) {}

IconMasterFormatter::IconMasterFormatter() : MapRecordFormatter({Field("id", &IconMaster::id)}) {}
