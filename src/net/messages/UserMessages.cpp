/*
 * Registers the follow, unfollow, search and recommendation messages with the table resolver. The
 * recommendation reply nests a list of player records, so it takes three registrations: the player
 * record, the reply around it and the list.
 */
#include "net/messages/UserMessages.h"

#include "net/messages/MessageRows.h"

namespace Tarka::Network::detail {

using engine::codec::Field;

void AddUserRows(engine::codec::TableResolver& rows) {
    AddRecord<Request::UserFollow>(rows, {Field("user_id", &Request::UserFollow::user_id)});
    AddRecord<Request::UserUnfollow>(rows, {Field("user_id", &Request::UserUnfollow::user_id)});
    // The replies carry the same single key as the requests, but the types in Request and Response
    // are distinct and each needs its own row.
    AddRecord<Response::UserFollow>(rows, {Field("user_id", &Response::UserFollow::user_id)});
    AddRecord<Response::UserUnfollow>(rows, {Field("user_id", &Response::UserUnfollow::user_id)});
    AddRecord<Response::UserSearch>(rows, {Field("user_id", &Response::UserSearch::user_id),
                                           Field("user_name", &Response::UserSearch::user_name),
                                           Field("user_icon", &Response::UserSearch::user_icon),
                                           Field("user_level", &Response::UserSearch::user_level),
                                           Field("following", &Response::UserSearch::following),
                                           Field("followed_by", &Response::UserSearch::followed_by)});
    // These are the six keys of UserSearch plus trunk. The two structs share no base, so a player
    // field meant for both has to be added to both structs and both rows.
    AddRecord<Response::UserRecommendedRecommendedItem>(
        rows, {Field("user_id", &Response::UserRecommendedRecommendedItem::user_id),
               Field("user_name", &Response::UserRecommendedRecommendedItem::user_name),
               Field("user_icon", &Response::UserRecommendedRecommendedItem::user_icon),
               Field("user_level", &Response::UserRecommendedRecommendedItem::user_level),
               Field("following", &Response::UserRecommendedRecommendedItem::following),
               Field("followed_by", &Response::UserRecommendedRecommendedItem::followed_by),
               Field("trunk", &Response::UserRecommendedRecommendedItem::trunk)});
    AddRecord<Response::UserRecommended>(rows,
                                         {Field("recommended", &Response::UserRecommended::recommended)});
    // UserRecommended::recommended is a vector of shared pointers to this record; this call covers
    // the list, the row above only one element.
    AddRecordList<Response::UserRecommendedRecommendedItem>(rows);
}

}  // namespace Tarka::Network::detail
