/*
 * Registers the master data download, where the reply wraps a Datatable that pairs the payload
 * with its version stamp.
 */
#include "net/messages/DatatableMessages.h"

#include "net/messages/MessageRows.h"

namespace Tarka::Network::detail {

using engine::codec::Field;

void AddDatatableRows(engine::codec::TableResolver& rows) {
    // The values member points to a RemoteMasterData, whose own keys are not among these rows.
    AddRecord<Definition::Datatable>(rows, {Field("values", &Definition::Datatable::values),
                                            Field("updated_at", &Definition::Datatable::updated_at)});
    AddRecord<Request::DatatableGet>(rows, {Field("suffix", &Request::DatatableGet::suffix)});
    AddRecord<Response::DatatableGet>(rows, {Field("datatable", &Response::DatatableGet::datatable)});
}

}  // namespace Tarka::Network::detail
