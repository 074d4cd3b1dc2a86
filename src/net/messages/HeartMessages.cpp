/*
 * Registers the heart recovery reply, whose item set relies on the row from AddItemRows.
 */
#include "net/messages/HeartMessages.h"

#include "net/messages/MessageRows.h"

namespace Tarka::Network::detail {

using engine::codec::Field;

void AddHeartRows(engine::codec::TableResolver& rows) {
    AddRecord<Response::HeartRecover>(rows, {Field("item", &Response::HeartRecover::item)});
}

}  // namespace Tarka::Network::detail
