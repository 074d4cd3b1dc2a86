/*
 * Registers the request that reports one play's rubies, and its reply, with the table resolver.
 */
#include "net/messages/SpotMessages.h"

#include "net/messages/MessageRows.h"

namespace Tarka::Network::detail {

using engine::codec::Field;

void AddSpotRows(engine::codec::TableResolver& rows) {
    // DroppedRubySave::Send fills these four members from one queued record; vc takes its Amount
    // and timestamp the low 32 bits of its CreatedAt.
    AddRecord<Request::SpotComplete>(rows,
                                     {Field("timestamp", &Request::SpotComplete::timestamp),
                                      Field("treasure_group_id", &Request::SpotComplete::treasure_group_id),
                                      Field("drop_group_id", &Request::SpotComplete::drop_group_id),
                                      Field("vc", &Request::SpotComplete::vc)});
    AddRecord<Response::SpotComplete>(rows, {Field("item", &Response::SpotComplete::item)});
}

}  // namespace Tarka::Network::detail
