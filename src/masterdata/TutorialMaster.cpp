/*
 * Constructs tutorial rows and maps their five integer columns by name.
 */
#include "masterdata/TutorialMaster.h"

using engine::codec::Field;

// next_id is stored as a number, not resolved to a row, so steps can be built in any order.
TutorialMaster::TutorialMaster(int32_t id, int32_t next_id, int32_t tutorial_type,
                               int32_t tutorial_type_value, int32_t extra_value)
    : id(id),
      next_id(next_id),
      tutorial_type(tutorial_type),
      tutorial_type_value(tutorial_type_value),
      extra_value(extra_value) {}

// tutorial_type is bound as an integer; TutorialType plays no part in this mapping.
TutorialMasterFormatter::TutorialMasterFormatter()
    : MapRecordFormatter({Field("id", &TutorialMaster::id), Field("next_id", &TutorialMaster::next_id),
                          Field("tutorial_type", &TutorialMaster::tutorial_type),
                          Field("tutorial_type_value", &TutorialMaster::tutorial_type_value),
                          Field("extra_value", &TutorialMaster::extra_value)}) {}
