/*
 * Adds one table row for each migration record, pairing every key of the message with the member
 * it is read into and written from.
 */
#include "net/messages/MigrationMessages.h"

#include "net/messages/MessageRows.h"

namespace Tarka::Network::detail {

using engine::codec::Field;

void AddMigrationRows(engine::codec::TableResolver& rows) {
    AddRecord<Definition::Migration>(rows, {Field("code", &Definition::Migration::code)});
    // Keys are written in the order listed here, and the codec test compares the whole request
    // text, so swapping two fields breaks it. A key left out would be skipped on reading and
    // missing on writing.
    AddRecord<Request::MigrationMigrateStrict>(
        rows, {Field("user_id", &Request::MigrationMigrateStrict::user_id),
               Field("code", &Request::MigrationMigrateStrict::code),
               Field("application_version", &Request::MigrationMigrateStrict::application_version)});
    AddRecord<Response::MigrationGet>(rows, {Field("migration", &Response::MigrationGet::migration)});
    AddRecord<Response::MigrationMigrateStrict>(
        rows, {Field("user_id", &Response::MigrationMigrateStrict::user_id),
               Field("password", &Response::MigrationMigrateStrict::password),
               Field("client_record", &Response::MigrationMigrateStrict::client_record)});
    AddRecord<Response::MigrationUpdate>(rows, {Field("migration", &Response::MigrationUpdate::migration)});
}

}  // namespace Tarka::Network::detail
