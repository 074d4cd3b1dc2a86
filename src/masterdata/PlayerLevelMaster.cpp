#include "masterdata/PlayerLevelMaster.h"

#include <utility>

using engine::codec::Field;

PlayerLevelMaster::PlayerLevelMaster(int32_t id, int32_t level, int32_t max_heart, int32_t required_xp,
                                     std::vector<int32_t> tips_ids)
    : id(id), level(level), max_heart(max_heart), required_xp(required_xp), tips_ids(std::move(tips_ids)) {}

PlayerLevelMasterFormatter::PlayerLevelMasterFormatter()
    : MapRecordFormatter({Field("id", &PlayerLevelMaster::id), Field("level", &PlayerLevelMaster::level),
                          Field("max_heart", &PlayerLevelMaster::max_heart),
                          Field("required_xp", &PlayerLevelMaster::required_xp),
                          Field("tips_ids", &PlayerLevelMaster::tips_ids)}) {}
