/*
 * Fills a currency row and pairs its five column names with the members the formatter reads and
 * writes.
 */
#include "masterdata/CurrencyMaster.h"

#include <utility>

using engine::codec::Field;

// product_id is taken by value and moved on, so its text is not copied again.
CurrencyMaster::CurrencyMaster(int32_t id, std::optional<std::string> product_id, int32_t paid, int32_t free,
                               int32_t total)
    : id(id), product_id(std::move(product_id)), paid(paid), free(free), total(total) {}

CurrencyMasterFormatter::CurrencyMasterFormatter()
    : MapRecordFormatter({Field("id", &CurrencyMaster::id), Field("product_id", &CurrencyMaster::product_id),
                          Field("paid", &CurrencyMaster::paid), Field("free", &CurrencyMaster::free),
                          Field("total", &CurrencyMaster::total)}) {}
