/*
 * Builds location rows and maps their five columns, two of which are optional strings.
 */
#include "masterdata/LocationMaster.h"

#include <utility>

using engine::codec::Field;

// The strings arrive by value and are moved on. Members and parameters share their names: inside
// the parentheses the name means the parameter, so each is moved from just once.
LocationMaster::LocationMaster(int32_t id, std::optional<std::string> scenario_resource_id,
                               std::optional<std::string> scenario_text_id, int32_t x, int32_t y)
    : id(id),
      scenario_resource_id(std::move(scenario_resource_id)),
      scenario_text_id(std::move(scenario_text_id)),
      x(x),
      y(y) {}

LocationMasterFormatter::LocationMasterFormatter()
    : MapRecordFormatter({Field("id", &LocationMaster::id),
                          Field("scenario_resource_id", &LocationMaster::scenario_resource_id),
                          Field("scenario_text_id", &LocationMaster::scenario_text_id),
                          Field("x", &LocationMaster::x), Field("y", &LocationMaster::y)}) {}
