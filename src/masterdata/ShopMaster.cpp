/*
 * Gives a shop row its full constructor and its column table. Fourteen of the fifteen columns are
 * integers; resource_id is optional text and has no value in a default row.
 */
#include "masterdata/ShopMaster.h"

#include <utility>

using engine::codec::Field;

// resource_id arrives by value and is moved into the member, which saves a second string copy; the
// parameter is not read after that. The initialisers follow the declaration order of the class,
// the order in which C++ runs them.
ShopMaster::ShopMaster(int32_t id, int32_t currency_id, int32_t display_count, int32_t display_price,
                       int32_t setting_price, int32_t shop_type, int32_t shop_group_id, int32_t priority,
                       int32_t reset_type, int32_t purchase_limit, int32_t conditions_id,
                       std::optional<std::string> resource_id, int32_t duration_time, int32_t open_date,
                       int32_t close_date)
    : id(id),
      currency_id(currency_id),
      display_count(display_count),
      display_price(display_price),
      setting_price(setting_price),
      shop_type(shop_type),
      shop_group_id(shop_group_id),
      priority(priority),
      reset_type(reset_type),
      purchase_limit(purchase_limit),
      conditions_id(conditions_id),
      resource_id(std::move(resource_id)),
      duration_time(duration_time),
      open_date(open_date),
      close_date(close_date) {}

// shop_type and reset_type are bound as plain int32_t members, so this table does not compare them
// with the ShopType and ShopResetType enumerators.
ShopMasterFormatter::ShopMasterFormatter()
    : MapRecordFormatter(
          {Field("id", &ShopMaster::id), Field("currency_id", &ShopMaster::currency_id),
           Field("display_count", &ShopMaster::display_count),
           Field("display_price", &ShopMaster::display_price),
           Field("setting_price", &ShopMaster::setting_price), Field("shop_type", &ShopMaster::shop_type),
           Field("shop_group_id", &ShopMaster::shop_group_id), Field("priority", &ShopMaster::priority),
           Field("reset_type", &ShopMaster::reset_type), Field("purchase_limit", &ShopMaster::purchase_limit),
           Field("conditions_id", &ShopMaster::conditions_id), Field("resource_id", &ShopMaster::resource_id),
           Field("duration_time", &ShopMaster::duration_time), Field("open_date", &ShopMaster::open_date),
           Field("close_date", &ShopMaster::close_date)}) {}
