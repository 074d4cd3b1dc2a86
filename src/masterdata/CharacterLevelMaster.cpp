/*
 * Builds a character_level row from its three values and gives the formatter a list that ties each
 * column name to the member it fills.
 */
#include "masterdata/CharacterLevelMaster.h"

using engine::codec::Field;

CharacterLevelMaster::CharacterLevelMaster(int32_t id, int32_t level, int32_t friendship_count)
    : id(id), level(level), friendship_count(friendship_count) {}

CharacterLevelMasterFormatter::CharacterLevelMasterFormatter()
    : MapRecordFormatter({Field("id", &CharacterLevelMaster::id),
                          Field("level", &CharacterLevelMaster::level),
                          Field("friendship_count", &CharacterLevelMaster::friendship_count)}) {}
