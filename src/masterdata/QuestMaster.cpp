#include "masterdata/QuestMaster.h"

#include <utility>

using engine::codec::Field;

QuestMaster::QuestMaster(int32_t id, int32_t icon_id, int32_t quest_group, std::vector<int32_t> requested_ids,
                         std::vector<int32_t> requested_amounts, int32_t reward_item_id, int32_t reward_count,
                         int32_t release_spot, int32_t release_quest_group)
    : id(id),
      icon_id(icon_id),
      quest_group(quest_group),
      requested_ids(std::move(requested_ids)),
      requested_amounts(std::move(requested_amounts)),
      reward_item_id(reward_item_id),
      reward_count(reward_count),
      release_spot(release_spot),
      release_quest_group(release_quest_group) {}

QuestMasterFormatter::QuestMasterFormatter()
    : MapRecordFormatter({Field("id", &QuestMaster::id), Field("icon_id", &QuestMaster::icon_id),
                          Field("quest_group", &QuestMaster::quest_group),
                          Field("requested_ids", &QuestMaster::requested_ids),
                          Field("requested_amounts", &QuestMaster::requested_amounts),
                          Field("reward_item_id", &QuestMaster::reward_item_id),
                          Field("reward_count", &QuestMaster::reward_count),
                          Field("release_spot", &QuestMaster::release_spot),
                          Field("release_quest_group", &QuestMaster::release_quest_group)}) {}
