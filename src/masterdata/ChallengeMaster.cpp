/*
 * Defines how a challenge row is filled, either from thirteen values through the constructor or by
 * column name through the formatter. Both follow the member order of the header, so a new column
 * has to be added to the class, the constructor and the field list together.
 */
#include "masterdata/ChallengeMaster.h"

using engine::codec::Field;

// Every argument is an int32_t, so two swapped ones, such as target_id and target_count, would
// compile and give a wrong goal.
ChallengeMaster::ChallengeMaster(int32_t id, int32_t challenge_interval_type, int32_t priority,
                                 int32_t challenge_group, int32_t challenge_conditions,
                                 int32_t challenge_type, int32_t target_id, int32_t target_count,
                                 int32_t reward_item_id, int32_t reward_count, int32_t open_date,
                                 int32_t close_date, int32_t beginner)
    : id(id),
      challenge_interval_type(challenge_interval_type),
      priority(priority),
      challenge_group(challenge_group),
      challenge_conditions(challenge_conditions),
      challenge_type(challenge_type),
      target_id(target_id),
      target_count(target_count),
      reward_item_id(reward_item_id),
      reward_count(reward_count),
      open_date(open_date),
      close_date(close_date),
      beginner(beginner) {}

// Each entry pairs a column name with a member pointer. The names belong to the data format, so
// renaming a member must leave its string alone; the order here is the order of writing.
ChallengeMasterFormatter::ChallengeMasterFormatter()
    : MapRecordFormatter({Field("id", &ChallengeMaster::id),
                          Field("challenge_interval_type", &ChallengeMaster::challenge_interval_type),
                          Field("priority", &ChallengeMaster::priority),
                          Field("challenge_group", &ChallengeMaster::challenge_group),
                          Field("challenge_conditions", &ChallengeMaster::challenge_conditions),
                          Field("challenge_type", &ChallengeMaster::challenge_type),
                          Field("target_id", &ChallengeMaster::target_id),
                          Field("target_count", &ChallengeMaster::target_count),
                          Field("reward_item_id", &ChallengeMaster::reward_item_id),
                          Field("reward_count", &ChallengeMaster::reward_count),
                          Field("open_date", &ChallengeMaster::open_date),
                          Field("close_date", &ChallengeMaster::close_date),
                          Field("beginner", &ChallengeMaster::beginner)}) {}
