/*
 * Registers the daily event records: the reply to the status query, and the request and reply of
 * the paid opening. The opening reply nests a VirtualCurrency record, whose row this function does
 * not add, so decoding it depends on another registration.
 */
#include "net/messages/EventMessages.h"

#include "net/messages/MessageRows.h"

namespace Tarka::Network::detail {

using engine::codec::Field;

void AddEventRows(engine::codec::TableResolver& rows) {
    AddRecord<Request::EventOpenDailyEvent>(
        rows, {Field("virtual_currency_amount", &Request::EventOpenDailyEvent::virtual_currency_amount)});
    AddRecord<Response::EventGetDailyEvent>(rows,
                                            {Field("opened_at", &Response::EventGetDailyEvent::opened_at),
                                             Field("now", &Response::EventGetDailyEvent::now)});
    AddRecord<Response::EventOpenDailyEvent>(
        rows, {Field("opened_at", &Response::EventOpenDailyEvent::opened_at),
               Field("virtual_currency", &Response::EventOpenDailyEvent::virtual_currency)});
}

}  // namespace Tarka::Network::detail
