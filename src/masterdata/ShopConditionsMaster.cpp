/*
 * Builds a shop_conditions row from its six columns and lists those columns for the formatter.
 */
#include "masterdata/ShopConditionsMaster.h"

using engine::codec::Field;

// In id(id) the outer name is the member and the inner one the parameter.
ShopConditionsMaster::ShopConditionsMaster(int32_t id, int32_t conditions_type, int32_t min_lv,
                                           int32_t max_lv, int32_t open_date, int32_t close_date)
    : id(id),
      conditions_type(conditions_type),
      min_lv(min_lv),
      max_lv(max_lv),
      open_date(open_date),
      close_date(close_date) {}

// The order of this list is the order of the written keys, so moving an entry changes the output.
ShopConditionsMasterFormatter::ShopConditionsMasterFormatter()
    : MapRecordFormatter({Field("id", &ShopConditionsMaster::id),
                          Field("conditions_type", &ShopConditionsMaster::conditions_type),
                          Field("min_lv", &ShopConditionsMaster::min_lv),
                          Field("max_lv", &ShopConditionsMaster::max_lv),
                          Field("open_date", &ShopConditionsMaster::open_date),
                          Field("close_date", &ShopConditionsMaster::close_date)}) {}
