/*
 * Fills a codec table with one row per account message or shared record, each row pairing string
 * field names with pointers to the struct members that hold them. The table passed in is the only
 * output, and the function keeps no state of its own.
 */
#include "net/messages/AccountMessages.h"

#include "net/messages/MessageRows.h"

namespace Tarka::Network::detail {

using engine::codec::Field;

// The compiler checks the member pointers but not the strings. Renaming a member breaks the build
// here until its pointer is updated, while a mistyped name in quotes still compiles, so change the
// two deliberately and separately.
void AddAccountRows(engine::codec::TableResolver& rows) {
    AddRecord<Definition::Device>(
        rows,
        {Field("model", &Definition::Device::model), Field("os_version", &Definition::Device::os_version),
         Field("application_version", &Definition::Device::application_version),
         Field("token", &Definition::Device::token), Field("language", &Definition::Device::language)});
    AddRecord<Definition::Asset>(rows, {Field("values", &Definition::Asset::values),
                                        Field("updated_at", &Definition::Asset::updated_at)});
    AddRecord<Request::AccountRegister>(rows, {Field("device", &Request::AccountRegister::device)});
    // These user_id and password names match the ones in the Response::AccountRegister row.
    AddRecord<Request::AccountLogin>(rows, {Field("user_id", &Request::AccountLogin::user_id),
                                            Field("password", &Request::AccountLogin::password),
                                            Field("device", &Request::AccountLogin::device)});
    AddRecord<Request::AccountBackup>(rows, {Field("client_record", &Request::AccountBackup::client_record)});
    AddRecord<Response::AccountRegister>(rows, {Field("user_id", &Response::AccountRegister::user_id),
                                                Field("password", &Response::AccountRegister::password),
                                                Field("asset", &Response::AccountRegister::asset)});
    // Differs from the register reply by one field, virtual_currency. The rows are separate, so a
    // field added to one reply does not appear in the other.
    AddRecord<Response::AccountLogin>(rows,
                                      {Field("user_id", &Response::AccountLogin::user_id),
                                       Field("password", &Response::AccountLogin::password),
                                       Field("virtual_currency", &Response::AccountLogin::virtual_currency),
                                       Field("asset", &Response::AccountLogin::asset)});
    AddRecord<Response::AccountBackup>(rows, {Field("now", &Response::AccountBackup::now)});
    // Whoami and hello get only response rows in this function, unlike register, login and backup,
    // which have a request row too.
    AddRecord<Response::AccountWhoami>(rows, {Field("user_id", &Response::AccountWhoami::user_id)});
    AddRecord<Response::AccountHello>(rows, {Field("now", &Response::AccountHello::now)});
}

}  // namespace Tarka::Network::detail
