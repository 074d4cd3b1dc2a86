/*
 * Registers the shop purchase messages, including the bought entries nested in the reply, with the
 * table resolver.
 */
#include "net/messages/ShopMessages.h"

#include "net/messages/MessageRows.h"

namespace Tarka::Network::detail {

using engine::codec::Field;

void AddShopRows(engine::codec::TableResolver& rows) {
    AddRecord<Request::ShopBuy>(rows, {Field("shop_id", &Request::ShopBuy::shop_id)});
    AddRecord<Response::ShopBuyBoughtItem>(
        rows, {Field("type_id", &Response::ShopBuyBoughtItem::type_id),
               Field("extra_type_id", &Response::ShopBuyBoughtItem::extra_type_id),
               Field("amount", &Response::ShopBuyBoughtItem::amount)});
    AddRecord<Response::ShopBuy>(
        rows, {Field("bought", &Response::ShopBuy::bought), Field("item", &Response::ShopBuy::item)});
    // ShopBuy::bought is a vector of these records, so the list is registered besides the row for
    // a single entry.
    AddRecordList<Response::ShopBuyBoughtItem>(rows);
}

}  // namespace Tarka::Network::detail
