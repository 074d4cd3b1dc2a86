/*
 * Registers the gacha records: the event list, the draw request and the draw reply. GachaGet holds
 * a list of events and each event a list of prizes, so decoding one reply passes through several
 * of these rows. The item set in a draw reply gets its row from AddItemRows.
 */
#include "net/messages/GachaMessages.h"

#include "net/messages/MessageRows.h"

namespace Tarka::Network::detail {

using engine::codec::Field;

void AddGachaRows(engine::codec::TableResolver& rows) {
    // The ratio_string member stays text here; nothing in this mapping turns the percentage into a
    // number.
    AddRecord<Definition::GachaEventItemsItem>(
        rows, {Field("type_id", &Definition::GachaEventItemsItem::type_id),
               Field("extra_type_id", &Definition::GachaEventItemsItem::extra_type_id),
               Field("amount", &Definition::GachaEventItemsItem::amount),
               Field("rarity", &Definition::GachaEventItemsItem::rarity),
               Field("ratio_string", &Definition::GachaEventItemsItem::ratio_string)});
    AddRecord<Definition::GachaEvent>(
        rows, {Field("gacha_event_id", &Definition::GachaEvent::gacha_event_id),
               Field("name", &Definition::GachaEvent::name), Field("price", &Definition::GachaEvent::price),
               Field("finished_at", &Definition::GachaEvent::finished_at),
               Field("items", &Definition::GachaEvent::items)});
    AddRecord<Request::GachaDraw>(rows, {Field("gacha_event_id", &Request::GachaDraw::gacha_event_id),
                                         Field("count", &Request::GachaDraw::count)});
    AddRecord<Response::GachaGet>(rows, {Field("gacha_events", &Response::GachaGet::gacha_events)});
    // A drawn prize has the first four keys of GachaEventItemsItem but no ratio_string, and as a
    // separate type it has its own row.
    AddRecord<Response::GachaDrawResultItem>(
        rows, {Field("type_id", &Response::GachaDrawResultItem::type_id),
               Field("extra_type_id", &Response::GachaDrawResultItem::extra_type_id),
               Field("amount", &Response::GachaDrawResultItem::amount),
               Field("rarity", &Response::GachaDrawResultItem::rarity)});
    AddRecord<Response::GachaDrawMaterialItem>(
        rows, {Field("type_id", &Response::GachaDrawMaterialItem::type_id),
               Field("extra_type_id", &Response::GachaDrawMaterialItem::extra_type_id),
               Field("amount", &Response::GachaDrawMaterialItem::amount)});
    // Each of the four members can be without a value: gacha_event and item as null pointers,
    // result and material as empty optionals.
    AddRecord<Response::GachaDraw>(
        rows,
        {Field("gacha_event", &Response::GachaDraw::gacha_event), Field("item", &Response::GachaDraw::item),
         Field("result", &Response::GachaDraw::result), Field("material", &Response::GachaDraw::material)});
    // One list row for each record type held in a vector above, in both the Definition and
    // Response namespaces.
    AddRecordList<Definition::GachaEvent>(rows);
    AddRecordList<Definition::GachaEventItemsItem>(rows);
    AddRecordList<Response::GachaDrawMaterialItem>(rows);
    AddRecordList<Response::GachaDrawResultItem>(rows);
}

}  // namespace Tarka::Network::detail
