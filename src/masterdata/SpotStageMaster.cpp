/*
 * Builds the spot_stage row and describes its thirteen columns to the formatter. Twelve are
 * integers and file_ids is a list of integers, and the column table follows the order of the
 * constructor's parameters.
 */
#include "masterdata/SpotStageMaster.h"

#include <utility>

using engine::codec::Field;

// file_ids is taken by value and moved into the member, so a caller that passes a temporary avoids
// copying the elements.
SpotStageMaster::SpotStageMaster(int32_t id, int32_t spot_id, int32_t level, std::vector<int32_t> file_ids,
                                 int32_t clear_exp, int32_t limit_time, int32_t target_count,
                                 int32_t required_play_count, int32_t required_item_id,
                                 int32_t required_count, int32_t drop_group_id, int32_t treasure_drop_rate,
                                 int32_t treasure_group_id)
    : id(id),
      spot_id(spot_id),
      level(level),
      file_ids(std::move(file_ids)),
      clear_exp(clear_exp),
      limit_time(limit_time),
      target_count(target_count),
      required_play_count(required_play_count),
      required_item_id(required_item_id),
      required_count(required_count),
      drop_group_id(drop_group_id),
      treasure_drop_rate(treasure_drop_rate),
      treasure_group_id(treasure_group_id) {}

// The written JSON follows this order, and SpotStageMasterTest compares the whole text, so
// reordering entries breaks it. Keys are matched by exact name on reading, whatever their order in
// the input; a column absent from the input keeps the member's default.
SpotStageMasterFormatter::SpotStageMasterFormatter()
    : MapRecordFormatter(
          {Field("id", &SpotStageMaster::id), Field("spot_id", &SpotStageMaster::spot_id),
           Field("level", &SpotStageMaster::level), Field("file_ids", &SpotStageMaster::file_ids),
           Field("clear_exp", &SpotStageMaster::clear_exp), Field("limit_time", &SpotStageMaster::limit_time),
           Field("target_count", &SpotStageMaster::target_count),
           Field("required_play_count", &SpotStageMaster::required_play_count),
           Field("required_item_id", &SpotStageMaster::required_item_id),
           Field("required_count", &SpotStageMaster::required_count),
           Field("drop_group_id", &SpotStageMaster::drop_group_id),
           Field("treasure_drop_rate", &SpotStageMaster::treasure_drop_rate),
           Field("treasure_group_id", &SpotStageMaster::treasure_group_id)}) {}
