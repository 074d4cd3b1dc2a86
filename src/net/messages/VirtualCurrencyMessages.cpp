/*
 * Registers the ruby balance and the reply that wraps it with the table resolver.
 */
#include "net/messages/VirtualCurrencyMessages.h"

#include "net/messages/MessageRows.h"

namespace Tarka::Network::detail {

using engine::codec::Field;

void AddVirtualCurrencyRows(engine::codec::TableResolver& rows) {
    // The two parts travel under separate keys and no total is sent, so a reader has to add them.
    AddRecord<Definition::VirtualCurrency>(rows,
                                           {Field("free_amount", &Definition::VirtualCurrency::free_amount),
                                            Field("paid_amount", &Definition::VirtualCurrency::paid_amount)});
    AddRecord<Response::VirtualCurrencyList>(
        rows, {Field("virtual_currency", &Response::VirtualCurrencyList::virtual_currency)});
}

}  // namespace Tarka::Network::detail
