/*
 * Registers the profile requests and replies with the table resolver, as rows that pair a text key
 * with the member holding its value. The keys are string literals of their own, so renaming a C++
 * member leaves the message format as it was, while editing a string changes it.
 */
#include "net/messages/ProfileMessages.h"

#include "net/messages/MessageRows.h"

namespace Tarka::Network::detail {

using engine::codec::Field;

void AddProfileRows(engine::codec::TableResolver& rows) {
    AddRecord<Request::ProfileGet>(rows, {Field("user_name", &Request::ProfileGet::user_name),
                                          Field("user_icon", &Request::ProfileGet::user_icon),
                                          Field("user_level", &Request::ProfileGet::user_level)});
    AddRecord<Request::ProfileUpdate>(rows, {Field("user_name", &Request::ProfileUpdate::user_name),
                                             Field("user_icon", &Request::ProfileUpdate::user_icon),
                                             Field("user_level", &Request::ProfileUpdate::user_level)});
    AddRecord<Request::ProfileLevelUp>(rows, {Field("user_level", &Request::ProfileLevelUp::user_level)});
    // The reply repeats the three keys of the request but is a separate C++ type, so it needs its
    // own row; a key added to one is not added to the other.
    AddRecord<Response::ProfileGet>(rows, {Field("user_name", &Response::ProfileGet::user_name),
                                           Field("user_icon", &Response::ProfileGet::user_icon),
                                           Field("user_level", &Response::ProfileGet::user_level)});
    AddRecord<Response::ProfileUpdate>(rows, {Field("user_name", &Response::ProfileUpdate::user_name),
                                              Field("user_icon", &Response::ProfileUpdate::user_icon),
                                              Field("user_level", &Response::ProfileUpdate::user_level)});
    // The request carries one user_level, while this reply gives both ends of the change,
    // old_level and new_level.
    AddRecord<Response::ProfileLevelUp>(rows, {Field("old_level", &Response::ProfileLevelUp::old_level),
                                               Field("new_level", &Response::ProfileLevelUp::new_level),
                                               Field("item", &Response::ProfileLevelUp::item)});
}

}  // namespace Tarka::Network::detail
