/*
 * Supplies the value constructor of a shop_sale row and its five-column mapping.
 */
#include "masterdata/ShopSaleMaster.h"

using engine::codec::Field;

// Stores the arguments as given, with no conversion of the percentage or the dates.
ShopSaleMaster::ShopSaleMaster(int32_t id, int32_t shop_id, int32_t percentage, int32_t open_date,
                               int32_t close_date)
    : id(id), shop_id(shop_id), percentage(percentage), open_date(open_date), close_date(close_date) {}

// The open_date and close_date bound here are what OpenDate() and CloseDate() return.
ShopSaleMasterFormatter::ShopSaleMasterFormatter()
    : MapRecordFormatter({Field("id", &ShopSaleMaster::id), Field("shop_id", &ShopSaleMaster::shop_id),
                          Field("percentage", &ShopSaleMaster::percentage),
                          Field("open_date", &ShopSaleMaster::open_date),
                          Field("close_date", &ShopSaleMaster::close_date)}) {}
