/*
 * Registers the records of the present box: the waiting list, the claim request with its reply,
 * and the history. Claims name presents by string id in both directions, while the list and
 * history replies carry whole present records. The item set in a claim reply gets its row from
 * AddItemRows, not here.
 */
#include "net/messages/CouponMessages.h"

#include "net/messages/MessageRows.h"

namespace Tarka::Network::detail {

using engine::codec::Field;

void AddCouponRows(engine::codec::TableResolver& rows) {
    // The keys follow the member order of the struct, which is the order a written record keeps.
    // The message has one key per language, each holding optional text.
    AddRecord<Definition::CouponsItem>(
        rows, {Field("id", &Definition::CouponsItem::id), Field("type_id", &Definition::CouponsItem::type_id),
               Field("extra_type_id", &Definition::CouponsItem::extra_type_id),
               Field("amount", &Definition::CouponsItem::amount),
               Field("message_ja", &Definition::CouponsItem::message_ja),
               Field("message_en", &Definition::CouponsItem::message_en),
               Field("message_zhtw", &Definition::CouponsItem::message_zhtw),
               Field("message_pt", &Definition::CouponsItem::message_pt),
               Field("message_es", &Definition::CouponsItem::message_es),
               Field("finished_at", &Definition::CouponsItem::finished_at)});
    // Same keys as CouponsItem, with received_at added at the end. The two structs are unrelated
    // types, so a key added to one does not appear in the other.
    AddRecord<Definition::ReceivedCouponsItem>(
        rows, {Field("id", &Definition::ReceivedCouponsItem::id),
               Field("type_id", &Definition::ReceivedCouponsItem::type_id),
               Field("extra_type_id", &Definition::ReceivedCouponsItem::extra_type_id),
               Field("amount", &Definition::ReceivedCouponsItem::amount),
               Field("message_ja", &Definition::ReceivedCouponsItem::message_ja),
               Field("message_en", &Definition::ReceivedCouponsItem::message_en),
               Field("message_zhtw", &Definition::ReceivedCouponsItem::message_zhtw),
               Field("message_pt", &Definition::ReceivedCouponsItem::message_pt),
               Field("message_es", &Definition::ReceivedCouponsItem::message_es),
               Field("finished_at", &Definition::ReceivedCouponsItem::finished_at),
               Field("received_at", &Definition::ReceivedCouponsItem::received_at)});
    AddRecord<Request::CouponReceive>(rows, {Field("coupon_ids", &Request::CouponReceive::coupon_ids)});
    AddRecord<Response::CouponList>(rows, {Field("coupons", &Response::CouponList::coupons)});
    AddRecord<Response::CouponReceive>(rows, {Field("coupon_ids", &Response::CouponReceive::coupon_ids),
                                              Field("item", &Response::CouponReceive::item)});
    AddRecord<Response::CouponGetHistory>(
        rows, {Field("received_coupons", &Response::CouponGetHistory::received_coupons)});
    // The two present records sit in lists and get list rows; coupon_ids is a list of plain
    // strings and gets none here.
    AddRecordList<Definition::CouponsItem>(rows);
    AddRecordList<Definition::ReceivedCouponsItem>(rows);
}

}  // namespace Tarka::Network::detail
