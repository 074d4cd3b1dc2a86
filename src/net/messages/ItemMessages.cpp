/*
 * Registers the item set, the requests and replies around it, and the nested map type of its
 * contents. Other message groups, such as coupons and gacha, return the same Item record and so
 * depend on these rows.
 */
#include "net/messages/ItemMessages.h"

#include "net/messages/MessageRows.h"

namespace Tarka::Network::detail {

using engine::codec::Field;

void AddItemRows(engine::codec::TableResolver& rows) {
    AddRecord<Definition::Item>(rows, {Field("contents", &Definition::Item::contents),
                                       Field("client_updated_at", &Definition::Item::client_updated_at),
                                       Field("server_updated_at", &Definition::Item::server_updated_at)});
    AddRecord<Request::ItemUpdate>(rows, {Field("item", &Request::ItemUpdate::item)});
    AddRecord<Request::ItemDecoProduce>(
        rows, {Field("deco_production_id", &Request::ItemDecoProduce::deco_production_id)});
    AddRecord<Response::ItemUpdate>(rows, {Field("item", &Response::ItemUpdate::item)});
    AddRecord<Response::ItemGet>(rows, {Field("item", &Response::ItemGet::item)});
    AddRecord<Response::ItemDecoProduce>(rows, {Field("item", &Response::ItemDecoProduce::item)});

    // The contents of an item set: a string-keyed map of string-keyed maps, in insertion order.
    using Counts = engine::OrderedMap<std::string, std::int32_t>;
    using Contents = engine::OrderedMap<std::string, Counts>;
    // The type has to match Item::contents exactly, the optional included, because formatters are
    // found by type. A count of 5 for id "12" of kind "3" travels as {"3":{"12":5}}.
    rows.Add<std::optional<Contents>, engine::codec::OptionalFormatter<Contents>>();
}

}  // namespace Tarka::Network::detail
