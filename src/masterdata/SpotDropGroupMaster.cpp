/*
 * Constructs spot_drop_group rows and names their columns for the formatter.
 */
#include "masterdata/SpotDropGroupMaster.h"

using engine::codec::Field;

// Rows of one group share drop_group_id, while id is the row's own key.
SpotDropGroupMaster::SpotDropGroupMaster(int32_t id, int32_t drop_group_id, int32_t drop_item_id,
                                         int32_t drop_count, int32_t drop_percent)
    : id(id),
      drop_group_id(drop_group_id),
      drop_item_id(drop_item_id),
      drop_count(drop_count),
      drop_percent(drop_percent) {}

// Each entry pairs a key with a pointer to member, so a wrong pointer of the same type would
// compile and fill the wrong field.
SpotDropGroupMasterFormatter::SpotDropGroupMasterFormatter()
    : MapRecordFormatter({Field("id", &SpotDropGroupMaster::id),
                          Field("drop_group_id", &SpotDropGroupMaster::drop_group_id),
                          Field("drop_item_id", &SpotDropGroupMaster::drop_item_id),
                          Field("drop_count", &SpotDropGroupMaster::drop_count),
                          Field("drop_percent", &SpotDropGroupMaster::drop_percent)}) {}
