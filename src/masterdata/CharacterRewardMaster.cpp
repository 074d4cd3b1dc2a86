/*
 * Fills a character_reward row from its six values and hands the formatter one entry per column,
 * pairing the name with the member.
 */
#include "masterdata/CharacterRewardMaster.h"

using engine::codec::Field;

CharacterRewardMaster::CharacterRewardMaster(int32_t id, int32_t character_id, int32_t level,
                                             int32_t reward_type, int32_t reward_item_id,
                                             int32_t reward_count)
    : id(id),
      character_id(character_id),
      level(level),
      reward_type(reward_type),
      reward_item_id(reward_item_id),
      reward_count(reward_count) {}

// reward_type is bound as a plain int32_t, not as CharacterRewardType, so a number outside the
// enum, such as 70000, decodes and is written back unchanged.
CharacterRewardMasterFormatter::CharacterRewardMasterFormatter()
    : MapRecordFormatter({Field("id", &CharacterRewardMaster::id),
                          Field("character_id", &CharacterRewardMaster::character_id),
                          Field("level", &CharacterRewardMaster::level),
                          Field("reward_type", &CharacterRewardMaster::reward_type),
                          Field("reward_item_id", &CharacterRewardMaster::reward_item_id),
                          Field("reward_count", &CharacterRewardMaster::reward_count)}) {}
