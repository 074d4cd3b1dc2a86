/*
 * Constructs a spot row from nine integers and maps them to their column names.
 */
#include "masterdata/SpotMaster.h"

using engine::codec::Field;

// tutorial and open_day stay raw numbers, with the meanings given at the class; nothing is
// converted here.
SpotMaster::SpotMaster(int32_t id, int32_t location_id, int32_t tutorial, int32_t priority, int32_t open_day,
                       int32_t background, int32_t resource_id, int32_t bgm_id, int32_t character)
    : id(id),
      location_id(location_id),
      tutorial(tutorial),
      priority(priority),
      open_day(open_day),
      background(background),
      resource_id(resource_id),
      bgm_id(bgm_id),
      character(character) {}

// A new column needs an entry here as well as a member, since a member without one is neither read
// nor written.
SpotMasterFormatter::SpotMasterFormatter()
    : MapRecordFormatter(
          {Field("id", &SpotMaster::id), Field("location_id", &SpotMaster::location_id),
           Field("tutorial", &SpotMaster::tutorial), Field("priority", &SpotMaster::priority),
           Field("open_day", &SpotMaster::open_day), Field("background", &SpotMaster::background),
           Field("resource_id", &SpotMaster::resource_id), Field("bgm_id", &SpotMaster::bgm_id),
           Field("character", &SpotMaster::character)}) {}
